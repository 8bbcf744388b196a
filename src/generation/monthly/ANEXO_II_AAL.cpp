#include "app/BaseDados.h"
#include "generation/GeraDudod2016.h"
#include "generation/Ret.h"
#include "generation/RunHost.h"

// File AAL: the changes of organ and unit of the entity that begin in the
// reference month, as the organ-change registry keeps them.
namespace generation {

namespace {

// A change is reported in the month it begins, and only while it has not ended
// before that month: its end month (year and month as one number) is not
// earlier than the reference month. A change without end date is not reported.
const QString kChangesOfTheMonth =
    QStringLiteral("SELECT AO.ORGAO_ORI, AO.UNID_ORI, AO.ORGAO_DEST, AO.UNID_DEST, AO.DATA_INICIO, AO.DATA_FIM, "
                   "AO.JUSTIFICATIVA "
                   "FROM TCEQV_ALT_ORGAO AO "
                   "WHERE AO.EMPRESA = :EMPRESA "
                   "AND EXTRACT(YEAR FROM AO.DATA_INICIO) * 100 + EXTRACT(MONTH FROM AO.DATA_INICIO) = :ANOMES "
                   "AND EXTRACT(YEAR FROM AO.DATA_FIM) * 100 + EXTRACT(MONTH FROM AO.DATA_FIM) >= :ANOMES");

} // namespace

void GeraDudod2016::ANEXO_II_AAL()
{
    RunState& s = m_state;
    s.NomeARQ = QStringLiteral("AAL") + s.MesAno;
    if (!Criar_Arquivo())
        return;

    platform::ClientDataSet& aux = m_dm.CdsAux;
    s.DescrREG = QStringLiteral("10 – Detalhamento da Alteração do Órgão/Unidade");
    ExecutaSQL(
        kChangesOfTheMonth, aux,
        {{QStringLiteral("EMPRESA"), s.CodENTIDADE.toInt()}, {QStringLiteral("ANOMES"), (s.Exerc + s.Mes).toInt()}});
    host().setProgressTotalParts(ProgressBar::ProgParcial, aux.recordCount());

    const auto field = [&aux](const char* name) { return aux.fieldByName(QString::fromLatin1(name)).asString(); };
    const QString S = QStringLiteral("S");
    const QString N = QStringLiteral("N");
    const QString DSBarra = QStringLiteral("DSBarra");
    while (!aux.eof()) {
        GravaLinha(QStringLiteral("10") + Ret(N, field("ORGAO_ORI"), 2) + Ret(N, field("UNID_ORI"), 2) +
                   Ret(N, field("ORGAO_DEST"), 2) + Ret(N, field("UNID_DEST"), 2) +
                   Ret(DSBarra, field("DATA_INICIO"), 8) + Ret(DSBarra, field("DATA_FIM"), 8) +
                   Ret(S, field("JUSTIFICATIVA"), 255) + Ret(N, QString::number(s.Seq), 6));
        Incrementa();
    }
    Fechar_Arquivo(279);
}

} // namespace generation
