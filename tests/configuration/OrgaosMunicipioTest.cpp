#include "configuration/OrgaosMunicipio.h"

#include "platform/data/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The organ table lies in the data folder, which no run's start cleans: the
// temporary a save of it killed midway left goes when the table is next saved;
// the user's copies of it stay.
TEST(OrgaosMunicipio, SavingTheTableTakesTheTemporaryOfAKilledSaveAndKeepsTheUsersCopies)
{
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    const QString pasta = dados.path() + u'/';
    const QStringList copias{QStringLiteral("TIPO_ORGAO.XML.antigo"), QStringLiteral("TIPO_ORGAO.xml.backup"),
                             QStringLiteral("TIPO_ORGAO.XML.aB3dE9")};
    const QStringList sobras{QStringLiteral(".TIPO_ORGAO.XML.gravacao-aB3dE9"),
                             QStringLiteral(".tipo_orgao.xml.gravacao-x1Y2z3")};
    for (const QString& nome : copias + sobras) {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml");
    }
    platform::ClientDataSet tabela;
    configuration::criarTabelaOrgaos(tabela);
    tabela.appendRecord({1, QStringLiteral("MUNICÍPIO"), 3, QStringLiteral("FUNDO"), 4, QStringLiteral("FUNDO")});

    configuration::salvarTabelaOrgaos(tabela, configuration::arquivoTipoOrgao(pasta));

    QStringList esperado = copias + QStringList{QStringLiteral("TIPO_ORGAO.XML")};
    esperado.sort();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name), esperado);
    for (const QString& nome : copias) {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("<?xml")) << nome.toStdString();
    }
}

} // namespace
