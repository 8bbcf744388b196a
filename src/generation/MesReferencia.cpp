/*
 * Builds the month list and diary label for the chosen entity: the entity number parsed from the
 * item is stored in the run context and used to read the entity's closing date from TABEMPRESA.
 * The closing date's month bounds the list, which runs down to January; selecionado is left at 0.
 */
#include "generation/MesReferencia.h"

#include "app/BaseDados.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunRequest.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"

#include <QDate>

namespace generation {

namespace {

// Indexed by month minus one.
const char* const kMeses[] = {"01 - JANEIRO",  "02 - FEVEREIRO", "03 - MARÇO",    "04 - ABRIL",
                              "05 - MAIO",     "06 - JUNHO",     "07 - JULHO",    "08 - AGOSTO",
                              "09 - SETEMBRO", "10 - OUTUBRO",   "11 - NOVEMBRO", "12 - DEZEMBRO"};

} // namespace

MesesReferencia Habilita_MesReferencia(GeraDudod2016& run, const QString& entidade, platform::Prompter& prompter)
{
    MesesReferencia meses;
    if (entidade.isEmpty()) {
        platform::tell(prompter, platform::MessageType::Custom, QString(),
                       QStringLiteral("Entidade Não Identificada!"));
        return meses;
    }
    meses.reconstruida = true;

    // An item whose number cannot be read still rebuilds the list: the context gets no entity, the
    // query is skipped and only the no-closing item is shown.
    const std::optional<int> entity = entityNumberOf(entidade);
    const bool ok = entity.has_value();
    const int numero = entity.value_or(0);
    run.context().setEntity(entity);

    int mesFechado = 0;
    QDate trava;
    if (ok) {
        platform::db::Query q = run.dm().Conexao.connection().query(
            QStringLiteral("SELECT COALESCE(EXTRACT(MONTH FROM TRAVA), 0) AS MES, TRAVA FROM TABEMPRESA "
                           "WHERE EMPRESA = ?"));
        q.execute({numero});
        if (q.next()) {
            mesFechado = q.value(0).toInt();
            trava = q.value(1).toDate();
        }
        q.close();
    }

    // A null TRAVA gives 0 through COALESCE, and a missing row leaves 0; both show the single
    // no-closing item and leave the label empty.
    if (mesFechado < 1 || mesFechado > 12) {
        meses.itens.append(QStringLiteral("< SEM FINALIZAÇÃO DO DIARIO >"));
        return meses;
    }
    meses.LabDiario = QStringLiteral("Diario finalizado em \"") + trava.toString(QStringLiteral("dd/MM/yyyy")) + u'"';
    // Example: a diary closed on 30/06/2016 gives six items, "06 - JUNHO" first and "01 - JANEIRO"
    // last.
    for (int mes = mesFechado; mes >= 1; --mes)
        meses.itens.append(QString::fromUtf8(kMeses[mes - 1]));
    return meses;
}

} // namespace generation
