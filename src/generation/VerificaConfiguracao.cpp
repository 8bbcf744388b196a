/*
 * Runs the configuration checks that come before any file is written. firstGroup and secondGroup
 * each stop at the first failing query, show a plain box and return false so the run is cancelled.
 * bankAccountChecks never stops the run: it logs each problem under "CTB" and adds one to
 * RunState's ErrosGeral for each. All queries use the run's data-module connection. Whether the
 * run is monthly or for planning decides both the filters and the period-end date these checks
 * use.
 */
#include "generation/VerificaConfiguracao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "generation/FonteRecursoComparativo.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <memory>

namespace generation {

namespace {

// The plain box of a check that cancels the run.
void cancela(GeraDudod2016& run, const QString& texto)
{
    // The box has the Custom type and an empty title, so only the text identifies the check that
    // cancelled.
    platform::tell(run.host().prompter(), platform::MessageType::Custom, QString(), texto);
}

// Runs the query with positional values, reads at most one row and closes the query before
// returning. The result is true when at least one row exists. The callers need only existence,
// never the row itself.
bool temLinha(GeraDudod2016& run, const QString& sql, const QVariantList& valores = {})
{
    platform::db::Query q = run.dm().Conexao.connection().query(sql);
    q.execute(valores);
    const bool tem = q.next();
    q.close();
    return tem;
}

// The last day of the period of a monthly run; the period edits' text, when
// they are shown and it is not a date, refuses the run.
QDate fimDoPeriodo(const GeraDudod2016& run)
{
    // An invalid period end throws ConversionError before any bank check logs. The message quotes
    // datFim only when the request shows the period edits, and quotes an empty text otherwise.
    const QDate fim = run.context().periodEnd;
    if (!fim.isValid())
        throw platform::ConversionError(QStringLiteral("'%1' não é uma data válida")
                                            .arg(run.request().periodShown ? run.request().datFim : QString()));
    return fim;
}

// Both bank-account checks give this correction hint, because both kinds of fault are fixed in the
// same account maintenance form.
const QString kCorrecaoConta = QStringLiteral("Complete a informação em Contas > Conta Corrente > Manutenção");

} // namespace

// The request alone decides the mode, so every check in a run agrees on it.
bool execucaoMensal(const GeraDudod2016& run)
{
    return run.request().monthly();
}

// Both objects are freshly made, replacing whatever the engine held before.
void instalarVerificacoes(GeraDudod2016& run)
{
    run.setConfigurationChecks(std::make_unique<VerificaConfiguracao>());
    run.setCrossCheckSetup(std::make_unique<FonteRecursoComparativo>(run));
}

// The revenue-sheet query runs only when every entity has a CODAUDESP. A run missing both is
// cancelled for the organ code alone.
bool VerificaConfiguracao::firstGroup(GeraDudod2016& run)
{
    if (temLinha(run, QStringLiteral("SELECT A.CODAUDESP FROM TABEMPRESA A WHERE A.CODAUDESP IS NULL"))) {
        cancela(run, QStringLiteral("Existe entidade sem código configurado em Configurações. \rPor favor, configure o "
                                    "código de órgão para cada entidade antes de gerar o arquivo.\r\rProcesso "
                                    "Cancelado!"));
        return false;
    }
    // Only budget revenue sheets (EXTRA = 'N') need a court code, and a code that is NULL or empty
    // counts as missing.
    if (temLinha(run, QStringLiteral("SELECT A.FICHA FROM RECDIS A WHERE (A.COD_QV IS NULL OR A.COD_QV = '') "
                                     "AND A.EXTRA = 'N'"))) {
        cancela(run, QStringLiteral("Existe Conta de Receita sem referência para as Contas de Receita do TCE \rnas "
                                    "Fichas de Receitas.\rPor favor, acesse o formulário CONFIG. RECEITAS e configure "
                                    "o código de cada \rConta de Receita que ainda esteja em branco.\r\rProcesso "
                                    "Cancelado!"));
        return false;
    }
    return true;
}

bool VerificaConfiguracao::secondGroup(GeraDudod2016& run)
{
    RunHost& host = run.host();
    const QString mesItem = run.request().mes.text;
    const QString mes = run.request().month();
    // An empty month or the placeholder item means the diary of that month was not closed. The
    // month combo is re-enabled and focused, and confirm is enabled again, so the user can pick
    // another month without reopening the form.
    if (mes.trimmed().isEmpty() || mesItem == QStringLiteral("< SEM FINALIZAÇÃO DO DIARIO >")) {
        cancela(run, QStringLiteral("Necessário Executar a Rotina de Lançamento Mensal no Módulo \"DIÁRIO\".\r\r"
                                    "Processo Cancelado!"));
        host.enableControl(RunControl::ComboMes);
        host.focusControl(RunControl::ComboMes);
        host.setConfirmEnabled(true);
        return false;
    }
    // The month is compared as text: "01" skips the check and "02" through "12" require the
    // previous month's row.
    if (mes > QStringLiteral("01")) {
        const std::optional<int> numero = run.request().entityNumber();
        const bool entidadeOk = numero.has_value();
        const int entidade = numero.value_or(0);
        bool mesOk = false;
        // For "03" this gives 2. When the entity number is missing or the month is not numeric,
        // the query is not run, enviado stays false and the run is cancelled. TCE_ENVIO is matched
        // on the state and year read from CADCLI.
        const int anterior = mes.toInt(&mesOk) - 1;
        const bool enviado =
            entidadeOk && mesOk &&
            temLinha(run,
                     QStringLiteral("SELECT T.MES FROM TCE_ENVIO T, CADCLI C WHERE T.UF = C.EST AND T.ANO = C.MEXER "
                                    "AND T.EMPRESA = ? AND T.MES = ?"),
                     {entidade, anterior});
        if (!enviado) {
            cancela(run, QStringLiteral("Não existe registro de controle do envio do mês anterior.\rAcesse no DUDOD > "
                                        "Cadastros > Controle de Envios e registre o mês anterior enviado.\r\r"
                                        "Processo Cancelado!"));
            return false;
        }
    }
    return true;
}

void VerificaConfiguracao::bankAccountChecks(GeraDudod2016& run)
{
    RunState& s = run.state();
    const RunContext& c = run.context();
    const bool mensal = execucaoMensal(run);
    platform::db::Connection& db = run.dm().Conexao.connection();
    // Planning runs use no date, so fimDoPeriodo is only called, and can only throw, in a monthly
    // run.
    const QDate fim = mensal ? fimDoPeriodo(run) : QDate();

    // The court's agency and account fields of the open bank accounts.
    if (c.ContaTce == u"S") {
        // Class '3' accounts are excluded in both modes. A monthly run also keeps accounts closed
        // on or after the period end; a planning run keeps only accounts never closed.
        platform::db::Query q =
            mensal ? db.query(QStringLiteral("SELECT EMPRESA, CONTA, AGENCIA_XML, CONTA_XML FROM DESCON "
                                             "WHERE CLASSPI <> '3' AND (DATA_ENCERRA IS NULL OR DATA_ENCERRA >= ?) "
                                             "ORDER BY EMPRESA, CONTA"))
                   : db.query(QStringLiteral("SELECT EMPRESA, CONTA, AGENCIA_XML, CONTA_XML FROM DESCON "
                                             "WHERE CLASSPI <> '3' AND DATA_ENCERRA IS NULL ORDER BY EMPRESA, CONTA"));
        if (mensal)
            q.execute({fim});
        else
            q.execute();
        while (q.next()) {
            const QString empresa = q.value(0).toString();
            const QString conta = q.value(1).toString();
            // A row whose EMPRESA is NULL never counts as the entity's own.
            const bool daEntidade = !q.isNull(0) && empresa == c.CodENTIDADE;
            // A monthly run answers for its own entity's accounts; the
            // planning run, made by the prefecture, reports the others'.
            if (mensal != daEntidade)
                continue;
            // Each missing field counts separately, so an account lacking both fields adds two
            // errors. Advertencia is set true in planning runs and false in monthly ones.
            const auto registra = [&](const QString& descricao) {
                ++s.ErrosGeral;
                s.Advertencia = !mensal;
                run.Log(QStringLiteral("CTB"), QStringLiteral("Conta Corrente"), descricao, kCorrecaoConta, 0);
            };
            const QString onde = conta + QStringLiteral(" / Ent: ") + empresa;
            if (app::Empty(q.value(2).toString()))
                registra(QStringLiteral("Agência_XML é Obrigatória em Conta Reduzida: ") + onde);
            if (app::Empty(q.value(3).toString()))
                registra(QStringLiteral("Número da Conta_XML é Obrigatória em Conta Reduzida: ") + onde);
        }
        q.close();
    }

    // Every open account of the entity needs a class of the court's five.
    if (mensal) {
        // If CodENTIDADE is not numeric, NULL is bound; EMPRESA = NULL matches no row, so nothing
        // is logged.
        bool entidadeOk = false;
        const int entidade = c.CodENTIDADE.toInt(&entidadeOk);
        platform::db::Query q =
            db.query(QStringLiteral("SELECT EMPRESA, CONTA FROM DESCON WHERE EMPRESA = ? "
                                    "AND (CLASSPI IS NULL OR CLASSPI NOT IN ('1', '2', '3', '4', '5')) "
                                    "AND (DATA_ENCERRA IS NULL OR DATA_ENCERRA >= ?) ORDER BY CONTA"));
        q.execute({entidadeOk ? QVariant(entidade) : QVariant(), fim});
        while (q.next()) {
            // Unlike the field check, this one leaves Advertencia untouched.
            ++s.ErrosGeral;
            run.Log(QStringLiteral("CTB"), QStringLiteral("Conta Corrente"),
                    QStringLiteral("Classificação da Conta Corrente para o DUDOD-QV não definida na conta: ") +
                        q.value(1).toString() + QStringLiteral(" / Ent: ") + q.value(0).toString(),
                    kCorrecaoConta, 0);
        }
        q.close();
    }
}

} // namespace generation
