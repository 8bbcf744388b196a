#include "demo/DemoExercicioAnterior.h"

#include "generation/FazAjustes.h"
#include "generation/monthly/Treasury.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/text/Currency.h"
#include "platform/text/Win1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QTextStream>

#include <utility>

namespace demo {

using platform::db::Connection;

void fillExercicioAnterior(Connection& connection)
{
    // The remainders carry the type and year they were made with.
    const QString remainders = QStringLiteral(
        "SELECT A.PKEMP FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
        "WHERE EXTRACT(YEAR FROM A.DATAE) <= 2015 AND B.BALCO STARTING WITH '3211'");
    connection.execute(QStringLiteral("UPDATE DESPES SET TPEM_RESTO = TPEM, ANO_RESTO = EXTRACT(YEAR FROM DATAE) "
                                      "WHERE PKEMP IN (%1)").arg(remainders));
    // The chamber returns part of June's duodécimo: a devolution still to be
    // linked to the payment and the receipt it annuls.
    connection.execute(QString::fromUtf8(
        "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, "
        "HISTO, DTLAN, VALOR) VALUES (700, 1, 2, '1002', '2002', 'DEVOLUÇÃO DE DUODÉCIMO NÃO UTILIZADO', "
        "'2016-06-25', -2500)"));
    // The prefecture's accounts came into this year with the court's agency,
    // account number and check digit that last December's run gave them,
    // so that this year's accounts are keyed as that run's CTB file keys them.
    generation::preencherContasTce(connection, 1);
}

void fillSaldosIniciais(Connection& connection, int exercicio)
{
    // The cash book opens the year with last year's closing balances as its
    // movements of 1 January; the registered opening balance of each source
    // detail and of each account is that same figure, so that whatever reads
    // one or the other (the financial balance sheet's year column, the
    // comparisons with last year) sees the same opening.
    const QDate abertura(exercicio, 1, 1);
    // The openings were typed before the diaries closed: each entity's lock is
    // lifted while they are written and put back as it was.
    QList<std::pair<QVariant, QVariant>> travas;
    {
        auto q = connection.query(QStringLiteral("SELECT EMPRESA, TRAVA FROM TABEMPRESA WHERE TRAVA IS NOT NULL"));
        q.execute();
        while (q.next())
            travas.append({q.value(0), q.value(1)});
        q.close();
    }
    connection.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = NULL WHERE TRAVA IS NOT NULL"));
    connection.execute(QStringLiteral(
                           "UPDATE DESCON_DETALHE D SET SALDOINICIAL = COALESCE((SELECT SUM(COALESCE(O.CREDI, 0) - "
                           "COALESCE(O.DEBIT, 0)) FROM ORDCAI O WHERE O.CONTAD = D.CONTAD AND O.DTLAN <= ?), 0)"),
                       {abertura});
    connection.execute(QStringLiteral(
                           "UPDATE DESCON C SET SALDOINICIAL = COALESCE((SELECT SUM(COALESCE(O.CREDI, 0) - "
                           "COALESCE(O.DEBIT, 0)) FROM ORDCAI O WHERE O.CONTA = C.CONTA AND O.DTLAN <= ?), 0)"),
                       {abertura});
    for (const auto& [empresa, data] : travas)
        connection.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ? WHERE EMPRESA = ?"), {data, empresa});
}

namespace {

void makeLastYear(Connection& c)
{
    platform::db::Transaction transaction(c);
    c.execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2015'"));
    c.execute(QStringLiteral("UPDATE CONFIG_KLAV SET VALOR = '2015' WHERE MODULO = 'CONTAS' AND PARAMETRO = 'EXERCICIO'"));
    // The year closed with the balances this year opened with, every class set.
    c.execute(QStringLiteral("UPDATE DESCON SET SALDO = SALDOINICIAL, CLASSPI = COALESCE(CLASSPI, '1')"));
    // Last December's run gave every bank account the court's agency, account
    // number and check digit before it wrote its files.
    generation::preencherContasTce(c);
    // One account ended the year with a difference the accountant must look at.
    c.execute(QStringLiteral("UPDATE DESCON SET SALDO = SALDO + 150.75 WHERE CONTA = (SELECT FIRST 1 CONTA FROM "
                             "DESCON WHERE EMPRESA = 1 AND SALDOINICIAL <> 0 ORDER BY CONTA DESC)"));
    // The remainders as last year kept them: the commitments of 2015 with the
    // value they were made with (part annulled since), the older ones with
    // their original value.
    c.execute(QStringLiteral("DELETE FROM DESPES WHERE EXTRACT(YEAR FROM DATAE) > 2015"));
    c.execute(QStringLiteral("UPDATE DESPES SET VADEM = VADEM + 100, TPEM_RESTO = NULL, ANO_RESTO = NULL "
                             "WHERE EXTRACT(YEAR FROM DATAE) = 2015"));
    c.execute(QStringLiteral("UPDATE DESPES SET VAORIGINAL = VADEM * 2 WHERE EXTRACT(YEAR FROM DATAE) < 2015"));
    c.execute(QStringLiteral("UPDATE RESPONSAVEIS SET DATA_INICIO = '2013-01-01', DATA_FIM = '2015-12-31'"));
    // Last year's internal controller, who left at the end of 2015.
    c.execute(QStringLiteral(
                  "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, PROVIMENTO, CPF, "
                  "DATA_INICIO, DATA_FIM) VALUES (1, (SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM RESPONSAVEIS), ?, ?, "
                  "'CONTROLE INTERNO', 'CARGO EFETIVO', '529.982.247-25', '2013-01-01', '2015-12-31')"),
              {QStringLiteral("HELENA MARQUES DE SOUZA"), QStringLiteral("CONTROLADORA INTERNA")});
    transaction.commit();
}

QString valor(const platform::Currency& v, int largura)
{
    const QString texto = (v.isZero() || v > platform::Currency() ? v : -v).format(2);
    return v < platform::Currency() ? u'-' + texto.rightJustified(largura - 1, u'0')
                                    : texto.rightJustified(largura, u'0');
}

// Record 11 of the CTB file of December 2015 as it was sent: each account of
// last year with its final balance, per source, keyed as the court's file keys
// it, between the header 10 and the trailer.
void writeCtbDezembro(Connection& c, const QString& path)
{
    QStringList linhas;
    int sequencia = 0;
    auto numerada = [&](const QString& l) { linhas.append(l + QString::number(++sequencia).rightJustified(6, u'0')); };
    numerada(QStringLiteral("100301") + QString(84, u' '));
    QString contaTce;
    {
        auto cliente = c.query(QStringLiteral("SELECT FIRST 1 CONTATCE FROM CADCLI"));
        cliente.execute();
        if (cliente.next())
            contaTce = cliente.value(0).toString().trimmed().toUpper();
        cliente.close();
    }
    auto q = c.query(QStringLiteral(
        "SELECT CONTA, EMPRESA, CLASSPI, BANCO, AGENCIA, AGENCIA_XML, CONTA_XML, DV_CONTA_XML, BALCO_TCE, "
        "FONGRUPO || FONCODIGO || VINGRUPO, COALESCE(SALDO, 0) FROM DESCON WHERE EMPRESA = 1 ORDER BY CONTA"));
    q.execute();
    QStringList ordem;
    QHash<QString, platform::Currency> saldos;
    while (q.next()) {
        generation::ContaTesouraria conta;
        conta.conta = q.value(0).toString().trimmed();
        conta.classe = q.value(2).toString().trimmed();
        conta.banco = q.value(3).toString();
        conta.agencia = q.value(4).toString();
        conta.agenciaXml = q.value(5).toString();
        if (!q.isNull(6))
            conta.contaXml = q.value(6).toString();
        if (!q.isNull(7))
            conta.dvContaXml = q.value(7).toString();
        if (!q.isNull(8))
            conta.balcoTce = q.value(8).toString();
        const generation::ContaCtb n = generation::normalizaContaCtb(conta, contaTce);
        const QString chave = n.banco + n.agencia + n.conta + n.digitoArquivo() + n.tipo +
                              q.value(9).toString().trimmed();
        // Accounts of one key are one record, their balances summed.
        if (!saldos.contains(chave))
            ordem.append(chave);
        saldos[chave] += q.value(10).value<platform::Currency>();
    }
    q.close();
    for (const QString& chave : ordem)
        numerada(QStringLiteral("110301") + chave + valor({}, 13) + valor({}, 13) + valor({}, 13) +
                 valor(saldos.value(chave), 17));
    numerada(QStringLiteral("99") + QString(88, u' '));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw platform::FileError(QStringLiteral("Não foi possível gravar \"%1\".").arg(path));
    f.write(platform::toWin1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

} // namespace

void prepareExercicioAnterior(const QString& atual, const QString& anterior, const QString& password,
                              QTextStream& out)
{
    const QFileInfo destino(anterior);
    if (!QDir().mkpath(destino.absolutePath()))
        throw platform::FileError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(destino.absolutePath()));
    const QString novo = destino.absolutePath() + u'/' + destino.completeBaseName() + QStringLiteral(".NOVO.FDB");
    if (QFile::exists(novo) && !QFile::remove(novo))
        throw platform::FileError(QStringLiteral("Não foi possível apagar \"%1\".").arg(novo));
    if (!QFile::copy(atual, novo))
        throw platform::FileError(QStringLiteral("Não foi possível copiar \"%1\".").arg(atual));
    QFile::setPermissions(novo, QFile::ReadOwner | QFile::WriteOwner);
    try {
        Connection c(novo, password);
        makeLastYear(c);
        writeCtbDezembro(c, destino.absolutePath() + QStringLiteral("/CTB1215.txt"));
    } catch (...) {
        QFile::remove(novo);
        throw;
    }
    if (QFile::exists(anterior) && !QFile::remove(anterior))
        throw platform::FileError(QStringLiteral("Não foi possível substituir \"%1\".").arg(anterior));
    if (!QFile::rename(novo, anterior))
        throw platform::FileError(QStringLiteral("Não foi possível gravar \"%1\".").arg(anterior));
    out << "  Banco de dados do exercício anterior: " << anterior << '\n';
    out << "  Arquivo CTB de dezembro de 2015: " << destino.absolutePath() << "/CTB1215.txt\n";
}

} // namespace demo
