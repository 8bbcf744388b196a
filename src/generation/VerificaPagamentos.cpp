#include "app/BaseDados.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "generation/VerificaConfiguracao.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"

#include <QDate>

// The payment checks of a monthly run: the month's payments must be split
// over the commitments they pay, and each split must agree with what the
// commitment's installment records as paid. The user is asked through the
// "DIARIO TCE" dialog; whichever button he presses, he goes to correct the
// payments and the run ends; closing the dialog lets the run go on.
namespace generation {

namespace {

const QString kInstrucao =
    QStringLiteral("Utilize no Contas o Menu \"Conta Corrente > 6-Ordem de pagamento > 6-Efetuar Rateio dos cheques p/ "
                   "empenhos\".");

void avisa(GeraDudod2016& run, const QString& texto)
{
    platform::tell(run.host().prompter(), platform::MessageType::Warning, QStringLiteral("Atenção"), texto);
}

} // namespace

bool VerificaConfiguracao::paymentChecks(GeraDudod2016& run, const QDate& periodStart, const QDate& periodEnd)
{
    platform::db::Connection& db = run.dm().Conexao.connection();
    RunHost& host = run.host();

    // Payment orders carried out in the month without any split.
    {
        bool entidadeOk = false;
        const int entidade = run.context().CodENTIDADE.toInt(&entidadeOk);
        platform::db::Query q = db.query(QStringLiteral(
            "SELECT O.ORDPG FROM ORDPAG O LEFT JOIN RATEIO_PAGAMENTO R ON R.ORDPG = O.ORDPG "
            "WHERE O.EMPRESA = ? AND O.COMP = 'S' AND O.DTPAG BETWEEN ? AND ? AND R.ID IS NULL ORDER BY O.ORDPG"));
        q.execute({entidadeOk ? QVariant(entidade) : QVariant(), periodStart, periodEnd});
        const bool encontrou = q.next();
        const QString ordem = encontrou ? q.value(0).toString() : QString();
        q.close();
        if (encontrou) {
            switch (host.askDiarioTce(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do "
                                                     "empenho!\r") +
                                      kInstrucao)) {
            case DiarioTceAnswer::VouEfetuar:
                return false;
            case DiarioTceAnswer::JaEfetuei:
                avisa(run, QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                          "ORDEM DE PAGAMENTO N.") +
                               ordem + u'!');
                return false;
            case DiarioTceAnswer::Fechado:
                break;
            }
        }
    }

    // Splits of the month, of every entity, whose sum differs from the
    // installment's payments of the month.
    platform::db::Query q =
        db.query(QStringLiteral("SELECT R.PKEMP, R.NEMPG, R.EMPRESA, R.NUMSUB, R.ORDPGSEQ FROM RATEIO_PAGAMENTO R "
                                "WHERE R.DTLAN BETWEEN :INICIO AND :FIM AND COALESCE(R.ITEM, '') <> '99999' "
                                "GROUP BY R.PKEMP, R.NEMPG, R.EMPRESA, R.NUMSUB, R.ORDPGSEQ "
                                "HAVING SUM(CAST(R.VALOR AS NUMERIC(14,2))) <> "
                                "(SELECT COALESCE(SUM(CAST(S.VAPAG AS NUMERIC(14,2))), 0) FROM DESSUB S "
                                "WHERE S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB AND S.DTPAG BETWEEN :INICIO AND :FIM) "
                                "ORDER BY R.EMPRESA, R.NEMPG, R.NUMSUB, R.ORDPGSEQ"));
    q.bind(QStringLiteral("INICIO"), periodStart);
    q.bind(QStringLiteral("FIM"), periodEnd);
    q.execute();
    if (!q.next()) {
        q.close();
        return true;
    }
    const QString texto =
        QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\r") + kInstrucao +
        QStringLiteral("\r\r") + QStringLiteral("Entidade: ") + q.value(2).toString() + u'\r' +
        QStringLiteral("Empenho: ") + q.value(1).toString() + u'\r' + QStringLiteral("Nº. Parcela: ") +
        q.value(3).toString() + u'\r' + QStringLiteral("Nº. Ordem Pagto.: ") + q.value(4).toString() +
        QStringLiteral("\r\r") +
        QStringLiteral("Obs.: Caso não dê certo, utilize tambem no Contas o Menu \"Relatorios > 1.Boletim Caixa > "
                       "1.Analisar Inconsistências\" para verificar possiveis diferenças nos pagamentos.");
    q.close();
    switch (host.askDiarioTce(texto)) {
    case DiarioTceAnswer::VouEfetuar:
        return false;
    case DiarioTceAnswer::JaEfetuei:
        avisa(run, QStringLiteral("Se o Rateio já foi efetuado, então verifique um possível problema com o Pagamento "
                                  "do Empenho citado."));
        return false;
    case DiarioTceAnswer::Fechado:
        break;
    }
    return true;
}

} // namespace generation
