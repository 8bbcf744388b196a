#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>

// The after-checks of a monthly run: movements of the month that the court
// will find unrelated or inconsistent across its files. Each row found is a
// warning of the error log; none stops anything.
namespace generation {

namespace {

struct Conferencia
{
    const char* announced;
    const char* file;
    const char* item;
    const char* description;
    const char* correction;
    // Returns the number the description names and, when `withText`, the text
    // that follows it.
    const char* sql;
    bool withText;
};

// :EMPRESA is the entity, :DATAINI and :DATAFIM the first and last day of the month.
const Conferencia kConferencias[] = {
    {"Conferindo Ordem de Crédito não relacionada a nenhuma Receita ou Transferência", "Conferência1", "ORDCRE",
     "Ordem de Crédito não relacionada a nenhuma Receita ou Transferência: ", "Verificar a Ordem de Crédito indicada.",
     "SELECT O.ORDCRE, O.NOME FROM ORDCRE O "
     "INNER JOIN DESCON C ON C.CONTA = O.CONTA "
     "WHERE C.EMPRESA = :EMPRESA AND O.DTLAN BETWEEN :DATAINI AND :DATAFIM "
     "AND O.VALOR <> 0 AND O.NOME NOT LIKE 'Dev. Adiant. Empenho%' "
     "AND ((O.TRANSFENTIDADE IS NULL AND NOT EXISTS (SELECT 1 FROM RECEIT R WHERE R.ORDCRE = O.ORDCRE "
     "AND R.DTLAN BETWEEN :DATAINI AND :DATAFIM)) "
     "OR (O.TRANSFENTIDADE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TRANSFENTIDADE T "
     "WHERE T.TRANSFENTIDADE = O.TRANSFENTIDADE AND T.DTLAN BETWEEN :DATAINI AND :DATAFIM))) "
     "ORDER BY O.ORDCRE",
     true},
    {"Conferindo Somatório do Arquivo EXT diferente do Somatório de Retenção do Arquivo OPS", "Conferência2", "RECEIT",
     "Somatório do Arquivo EXT diferente do Somatório de Retenção do Arquivo OPS. Verificar Lcto de Receita: ",
     "Verificar o Lancamento da Receita indicada.",
     "SELECT R.NLANC, R.HISTO FROM RECEIT R "
     "INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
     "INNER JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA "
     "INNER JOIN TIPO_EXTRA T ON T.CODIGO = X.COD_TIPOEXTRA "
     "WHERE D.EMPRESA = :EMPRESA AND R.DTLAN BETWEEN :DATAINI AND :DATAFIM AND R.VAREC <> 0 "
     "AND D.EXTRA = 'S' AND R.PKEMP IS NULL AND T.CODTIPO = 1 AND T.CODSUBTIPO IN (1, 3, 4) "
     "ORDER BY R.NLANC",
     true},
    {"Conferindo Pagamento de Empenho de Adiantamento se foi devolvido na mesma conta e detalhamento", "Conferência3",
     "DEV.ADI", "Pagamento de Empenho de Adiantamento devolvido em conta/detalhamento diferente. Verificar empenho: ",
     "Excluir a Prestação de Contas, Refazer a Dev.Adiantamento e Refazer a Prestação de Contas.",
     "SELECT DISTINCT E.NEMPG FROM DESPES E "
     "INNER JOIN DESDIS F ON F.FICHA = E.FICHA "
     "INNER JOIN RATEIO_PAGAMENTO P ON P.PKEMP = E.PKEMP "
     "INNER JOIN ORDCRE O ON O.NOME = 'Dev. Adiant. Empenho no.' || E.NEMPG "
     "INNER JOIN DESCON C ON C.CONTA = O.CONTA AND C.EMPRESA = :EMPRESA "
     "WHERE E.TPEM = 'AD' AND F.EMPRESA = :EMPRESA AND P.DTLAN BETWEEN :DATAINI AND :DATAFIM "
     "AND O.CONTA IS NOT NULL AND O.CONTAD IS NOT NULL "
     "AND (P.CONTA IS DISTINCT FROM O.CONTA OR P.CONTAD IS DISTINCT FROM O.CONTAD) "
     "ORDER BY E.NEMPG",
     false},
};

QString text(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<platform::Currency>())
        return value.value<platform::Currency>().toString();
    return value.toString();
}

} // namespace

void GeraDudod2016::Conferencias()
{
    RunState& s = m_state;
    RunHost& h = host();
    const QDate first = m_context.monthStart;
    const QDate last = m_context.monthEnd;
    const int entity = m_context.entity;

    for (const Conferencia& c : kConferencias) {
        h.setProgressTotalParts(ProgressBar::ProgParcial, 0);
        h.setProgressTotalParts(ProgressBar::ProgTotal, 0);
        h.setLabel(RunLabel::LabArqATU, QString());
        h.setLabel(RunLabel::LabRegAtu, QString::fromUtf8(c.announced));
        // At the run's pace, like the files' labels: a check takes a few
        // milliseconds, less than a repaint of the whole window.
        processEvents();

        platform::db::Query q = m_dm.Conexao.connection().query(QString::fromUtf8(c.sql));
        q.bind(QStringLiteral("EMPRESA"), entity);
        q.bind(QStringLiteral("DATAINI"), first);
        q.bind(QStringLiteral("DATAFIM"), last);
        q.execute();
        while (q.next()) {
            QString description = QString::fromUtf8(c.description) + text(q.value(0));
            if (c.withText)
                description += QStringLiteral(" -  ") + text(q.value(1));
            s.Advertencia = true;
            Log(QString::fromUtf8(c.file), QString::fromUtf8(c.item), description, QString::fromUtf8(c.correction),
                s.Seq);
        }
    }
}

} // namespace generation
