/*
 * Parses the built-in source-table text into lists and derives the intra-budget categories 7 and 8
 * from categories 1 and 2. It then rewrites the FONTEREC_PADRAO rows of one year for the state
 * "QV". `lerListas` routes each line by the latest section header and normalises nature entries to
 * 19 characters, so that `FontePadraoQV` can slice grupo, especificação and detail at fixed
 * positions. `vNaturezaRec` fixes the insert order of the nature rows, which come after the group,
 * especificação and detail rows.
 */
#include "configuration/UClasseFonteRecPadrao.h"

#include "app/Funcoes.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QSet>

namespace configuration {

namespace {

// Natures of category 1 whose intra-budget counterpart the court does not
// list, and the intra-budget natures listed instead (with their sources).
const char* const kSemCategoria7[] = {
    "1322.00.01", "1322.00.02", "1322.00.03", "1721.01.03", "1721.01.04", "1918.99.01",
    "1918.99.02", "1922.01.10", "1922.01.20", "1922.02.93", "1990.99.01", "1990.99.02",
};
// Each entry already has the 19-character layout: the nature, a blank, then the grupo,
// especificação and detail of its source.
const char* const kSoCategoria7[] = {
    "7322.00.00 1.03.000", "7918.99.00 1.00.XXX", "7922.01.00 1.00.XXX", "7922.02.00 1.00.XXX", "7990.99.00 1.00.XXX",
};

constexpr int kTamanhoEntrada = 19;

// Pads with blanks to 19 and cuts longer lines, so "1112.02.00" becomes "1112.02.00" followed by
// nine blanks and positions 11 to 18 always exist.
QString entradaNatureza(const QString& linha)
{
    // Trailing blanks of a source-less entry may be lost by an editor.
    return linha.trimmed().leftJustified(kTamanhoEntrada, u' ', true);
}

CodigoFontePadrao codigo(const QString& linha, int tamanho)
{
    // The first `tamanho` characters are the code; one separator character is skipped and the
    // description is capped at 200, so with size 2 "01 Recursos" gives "01" and "Recursos".
    return {linha.left(tamanho), linha.mid(tamanho + 1).left(200)};
}

QString mudarCategoria(const QString& entrada, QChar categoria)
{
    QString nova = entrada;
    // Entries that reach here are 19 characters long, so index 0 exists: "1112.02.00 1.00.XXX"
    // becomes "7112.02.00 1.00.XXX".
    nova[0] = categoria;
    return nova;
}

} // namespace

ListasFontePadrao TClasseFonteRecPadrao::listasEmbutidas()
{
    QFile arquivo(QStringLiteral(":/configuration/FonteRecPadrao.txt"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw platform::FileError(QStringLiteral("Tabela padrão de fontes de recurso não encontrada no programa."));
    return lerListas(QString::fromUtf8(arquivo.readAll()));
}

ListasFontePadrao TClasseFonteRecPadrao::lerListas(const QString& texto)
{
    ListasFontePadrao listas;
    QString secao;
    for (const QString& bruta : texto.split(u'\n')) {
        QString linha = bruta;
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        // Lines that come before any header, or under a header not named below, fall through the
        // chain of tests and are dropped.
        if (linha.trimmed().isEmpty() || linha.startsWith(u'#'))
            continue;
        if (linha.startsWith(u'[')) {
            secao = linha.trimmed();
            continue;
        }
        if (secao == u"[GRUPOS]")
            listas.grupos.push_back(codigo(linha, 1));
        else if (secao == u"[ESPECIFICACOES]")
            listas.especificacoes.push_back(codigo(linha, 2));
        else if (secao == u"[DETALHAMENTOS]")
            listas.detalhamentos.push_back(codigo(linha, 3));
        else if (secao == u"[CATEGORIA1]")
            listas.categoria1.append(entradaNatureza(linha));
        else if (secao == u"[CATEGORIA2]")
            listas.categoria2.append(entradaNatureza(linha));
        else if (secao == u"[CATEGORIA9]")
            listas.categoria9.append(entradaNatureza(linha));
    }
    return listas;
}

QStringList TClasseFonteRecPadrao::AdicionarCat7(const QStringList& categoria1)
{
    QSet<QString> fora;
    for (const char* natureza : kSemCategoria7)
        fora.insert(QString::fromLatin1(natureza));
    QStringList categoria7;
    for (const QString& entrada : categoria1)
        if (!fora.contains(entrada.left(10)))
            categoria7.append(mudarCategoria(entrada, u'7'));
    for (const char* entrada : kSoCategoria7)
        categoria7.append(QString::fromLatin1(entrada));
    return categoria7;
}

QStringList TClasseFonteRecPadrao::AdicionarCat8(const QStringList& categoria2)
{
    QStringList categoria8;
    for (const QString& entrada : categoria2)
        categoria8.append(mudarCategoria(entrada, u'8'));
    return categoria8;
}

QStringList TClasseFonteRecPadrao::vNaturezaRec(const ListasFontePadrao& listas)
{
    return listas.categoria1 + AdicionarCat7(listas.categoria1) + listas.categoria2 + AdicionarCat8(listas.categoria2) +
           listas.categoria9;
}

void TClasseFonteRecPadrao::FontePadraoQV(platform::db::Connection& conexao, const QString& Ano,
                                          const ListasFontePadrao& listas)
{
    const QString uf = QStringLiteral("QV");
    platform::db::Transaction transacao(conexao);
    // Deleting first makes a reload for the same year replace the rows instead of duplicating
    // them.
    conexao.execute(QStringLiteral("DELETE FROM FONTEREC_PADRAO WHERE ANO = ? AND UF = ?"), {Ano, uf});
    platform::db::Query inserir = conexao.query(
        QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, "
                       "NATUREZAREC, DESCRICAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString vazio = QStringLiteral("");
    auto linha = [&](const QString& grupo, const QString& especificacao, const QString& detalhamento,
                     const QString& natureza, const QString& descricao) {
        inserir.execute({Ano, uf, vazio, grupo, especificacao, detalhamento, vazio, natureza, descricao});
    };
    for (const CodigoFontePadrao& g : listas.grupos)
        linha(g.codigo, vazio, vazio, vazio, g.descricao);
    for (const CodigoFontePadrao& e : listas.especificacoes)
        linha(vazio, e.codigo, vazio, vazio, e.descricao);
    for (const CodigoFontePadrao& d : listas.detalhamentos)
        linha(vazio, vazio, d.codigo, vazio, d.descricao);
    for (const QString& entrada : vNaturezaRec(listas))
        linha(entrada.mid(11, 1), entrada.mid(13, 2), entrada.mid(16, 3), app::Peganumero(entrada.left(10)), vazio);
    transacao.commit();
}

} // namespace configuration
