/*
 * Reads the devolutions and finds the extra-budget payments and receipts one of them may annul. It
 * checks a chosen movement against the devolution and writes the movement's id into the
 * devolution's pending changes. Lookups take a Devolucao built by devolucaoAtual from the current
 * row of the dataset opened by abrirDevolucoes. The link and clear functions edit that same
 * dataset, so it must stay open until gravarDevolucoes applies its changes. The save runs in one
 * transaction with the protection triggers switched off and CADCLI.TRAVA cleared, and switches the
 * triggers back on whether it succeeds or fails.
 */
#include "configuration/DevolucaoDuodecimo.h"

#include "app/BaseDados.h"
#include "app/GatilhosProtecao.h"
#include "generation/TceqvParam.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/ini/IniFile.h"
#include "platform/text/BrFormat.h"

#include <QStringList>
#include <cmath>

namespace configuration {

void abrirDevolucoes(platform::ClientDataSet& ds, platform::DataProvider& provider)
{
    ds.close();
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral(
        "SELECT TRANSFENTIDADE, ENTIDADEORIGEM, CONTAORIGEM, ENTIDADEDESTINO, CONTADESTINO, HISTO, DTLAN, "
        "FICHADESPESA, VALOR, IDEXTRAANULADO_QV, IDEXTRAANULADO_QV2 FROM TRANSFENTIDADE WHERE VALOR < 0 "
        "ORDER BY TRANSFENTIDADE"));
    // Pending edits are written back to TRANSFENTIDADE by its TRANSFENTIDADE key, which is also
    // the key vincular locates.
    ds.setUpdateTable(QStringLiteral("TRANSFENTIDADE"), {QStringLiteral("TRANSFENTIDADE")});
    ds.open();
}

namespace {

std::optional<int> inteiro(const platform::ClientDataSet& ds, const char* campo)
{
    const platform::Field& f = ds.fieldByName(QString::fromLatin1(campo));
    // A null column gives nullopt rather than 0, so filtros can tell "no restriction" apart from
    // entity or sheet 0.
    return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
}

void filtros(platform::ClientDataSet& ds, const Devolucao& d, const std::optional<int>& entidade)
{
    // Each optional filter is bound as a flag plus a value. The query's (:SEMx = 1 OR ...) drops
    // the condition when the flag is 1, and the value (0 or 1900-01-01) is then ignored. Example:
    // sheet 12 with no date binds SEMFICHA 0, FICHA 12, SEMDATA 1.
    ds.paramByName(QStringLiteral("SEMENTIDADE")).setAsInteger(entidade ? 0 : 1);
    ds.paramByName(QStringLiteral("ENTIDADE")).setAsInteger(entidade.value_or(0));
    ds.paramByName(QStringLiteral("SEMFICHA")).setAsInteger(d.ficha ? 0 : 1);
    ds.paramByName(QStringLiteral("FICHA")).setAsInteger(d.ficha.value_or(0));
    ds.paramByName(QStringLiteral("SEMDATA")).setAsInteger(d.data ? 0 : 1);
    ds.paramByName(QStringLiteral("DATA")).setAsDate(d.data.value_or(QDate(1900, 1, 1)));
}

QString valorTexto(double v)
{
    // "###,###,##0.00" in the Brazilian settings: 1.200,00.
    return platform::br::formatNumber(std::fabs(v), 2, true);
}

QString orientacaoCompleta(const QString& orientacao)
{
    return QStringLiteral("\rRelacionamento não permitido devido à inconsistência no Arquivo AEX do DUDOD: \r"
                          "\"Movimentação Financeira para esta Anulação não encontrada na Movimentação Financeira "
                          "da Extra-orçamentária original.\"\r\rMais informações: ") +
           orientacao;
}

// Cent by cent, as the amounts are shown.
bool menor(double movimento, double devolucao)
{
    // Both amounts are turned into whole cents before comparing, so 99.999 and 100.00 both count
    // as 10000 and neither is smaller. Signs are dropped because devolutions are stored negative
    // and the movements listed are positive.
    return std::llround(std::fabs(movimento) * 100) < std::llround(std::fabs(devolucao) * 100);
}

void vincular(platform::ClientDataSet& ds, int devolucao, const char* campo, int id)
{
    // A devolution id not present in the dataset is left unlinked, with no error.
    if (!ds.locate(QStringLiteral("TRANSFENTIDADE"), {devolucao}))
        return;
    ds.edit();
    // The id stays a pending change of the dataset until gravarDevolucoes applies it.
    ds.fieldByName(QString::fromLatin1(campo)).setAsInteger(id);
    ds.post();
}

} // namespace

Devolucao devolucaoAtual(const platform::ClientDataSet& ds)
{
    Devolucao d;
    d.id = ds.fieldByName(QStringLiteral("TRANSFENTIDADE")).asInteger();
    d.entidadeOrigem = inteiro(ds, "ENTIDADEORIGEM");
    d.entidadeDestino = inteiro(ds, "ENTIDADEDESTINO");
    d.contaOrigem = ds.fieldByName(QStringLiteral("CONTAORIGEM")).asString().trimmed();
    d.contaDestino = ds.fieldByName(QStringLiteral("CONTADESTINO")).asString().trimmed();
    d.ficha = inteiro(ds, "FICHADESPESA");
    const platform::Field& data = ds.fieldByName(QStringLiteral("DTLAN"));
    if (!data.isNull())
        d.data = data.asDate();
    d.valor = ds.fieldByName(QStringLiteral("VALOR")).asFloat();
    return d;
}

void abrirPagamentosExtra(platform::ClientDataSet& ds, platform::DataProvider& provider, const Devolucao& d)
{
    ds.close();
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral(
        "SELECT R.ID, R.CONTA, R.VALOR, R.DTLAN, X.DESCRICAO FROM RATEIO_PAGAMENTO R "
        "JOIN DESPES D ON D.PKEMP = R.PKEMP JOIN DESDIS F ON F.FICHA = D.FICHA AND F.EXTRA = 'S' "
        "JOIN EXTRA X ON X.EXTRA = F.FICHA_EXTRA AND X.EMPRESA = F.EMPRESA "
        "WHERE R.VALOR > 0 AND X.BALCO NOT STARTING WITH '3211' "
        "AND (:SEMENTIDADE = 1 OR R.EMPRESA = :ENTIDADE) AND (:SEMFICHA = 1 OR D.FICHA = :FICHA) "
        "AND (:SEMDATA = 1 OR R.DTLAN <= :DATA) ORDER BY R.DTLAN DESC, R.ID DESC"));
    // Payments are restricted to the devolution's origin entity, not its destination.
    filtros(ds, d, d.entidadeOrigem);
    ds.open();
}

void abrirReceitasExtra(platform::ClientDataSet& ds, platform::DataProvider& provider, const Devolucao& d)
{
    ds.close();
    ds.setProvider(&provider);
    // NLANC is aliased to ID and DTLAN cast to a date, so receipt rows have the same columns as
    // payment rows.
    ds.setCommandText(QStringLiteral(
        "SELECT R.NLANC AS ID, R.CONTA, R.VAREC AS VALOR, CAST(R.DTLAN AS DATE) AS DTLAN, X.DESCRICAO "
        "FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA AND F.EXTRA = 'S' "
        "JOIN EXTRA X ON X.EXTRA = F.FICHA_EXTRA AND X.EMPRESA = F.EMPRESA "
        "WHERE R.VAREC > 0 AND X.BALCO NOT STARTING WITH '3211' "
        "AND (:SEMENTIDADE = 1 OR F.EMPRESA = :ENTIDADE) AND (:SEMFICHA = 1 OR R.FICHA = :FICHA) "
        "AND (:SEMDATA = 1 OR R.DTLAN <= :DATA) ORDER BY R.DTLAN DESC, R.NLANC DESC"));
    // The destination's receipts when the devolution names its origin.
    filtros(ds, d, d.entidadeOrigem ? d.entidadeDestino : std::nullopt);
    ds.open();
}

QString enderecoOrientacaoAex()
{
    const platform::IniFile ini(generation::TceqvParam::path());
    // The built-in address is used when the file or the key does not give one.
    return ini.readString(QStringLiteral("TCEQV"), QStringLiteral("ORIENTACAO_AEX"),
                          QStringLiteral("https://www.tce.qv.gov.br/dudod/orientacoes/aex"));
}

std::optional<QString> recusaPagamento(const Devolucao& d, double valor, const QString& conta,
                                       const QString& orientacao)
{
    // The amount is checked before the account, so a movement wrong in both reports only the
    // amount. Example: 500.00 against a devolution of -600.00 gives 50000 < 60000 and "Valor
    // Transferido: 500,00 é menor que Valor Devolvido: 600,00".
    if (menor(valor, d.valor))
        return QStringLiteral("Valor Transferido: %1 é menor que Valor Devolvido: %2")
                   .arg(valorTexto(valor), valorTexto(d.valor)) +
               orientacaoCompleta(orientacao);
    // The account is trimmed because contaOrigem was trimmed when read, so padding alone does not
    // make a mismatch.
    if (conta.trimmed() != d.contaOrigem)
        return QStringLiteral("Conta Bancária da Transferência: %1 é diferente que da Devolução: %2")
                   .arg(conta.trimmed(), d.contaOrigem) +
               orientacaoCompleta(orientacao);
    return std::nullopt;
}

std::optional<QString> recusaReceita(const Devolucao& d, double valor, const QString& conta, const QString& orientacao)
{
    if (menor(valor, d.valor))
        return QStringLiteral("Valor Arrecadado: %1 é menor que Valor Estornado: %2")
                   .arg(valorTexto(valor), valorTexto(d.valor)) +
               orientacaoCompleta(orientacao);
    // Receipts are checked against the destination account, where payments use the origin account.
    if (conta.trimmed() != d.contaDestino)
        return QStringLiteral("Conta Bancária da Arrecadação: %1 é diferente que do Estorno: %2")
                   .arg(conta.trimmed(), d.contaDestino) +
               orientacaoCompleta(orientacao);
    return std::nullopt;
}

void vincularPagamento(platform::ClientDataSet& ds, int devolucao, int idPagamento)
{
    vincular(ds, devolucao, "IDEXTRAANULADO_QV", idPagamento);
}

void vincularReceita(platform::ClientDataSet& ds, int devolucao, int nlanc)
{
    vincular(ds, devolucao, "IDEXTRAANULADO_QV2", nlanc);
}

bool limparVinculos(platform::ClientDataSet& ds)
{
    // With no open dataset or no rows there is no current devolution to clear.
    if (!ds.isActive() || ds.isEmpty())
        return false;
    platform::Field& origem = ds.fieldByName(QStringLiteral("IDEXTRAANULADO_QV"));
    platform::Field& destino = ds.fieldByName(QStringLiteral("IDEXTRAANULADO_QV2"));
    // When only one link is set, neither is cleared and the result is false.
    if (origem.isNull() || destino.isNull())
        return false;
    ds.edit();
    origem.clear();
    destino.clear();
    ds.post();
    return true;
}

GravacaoDevolucoes gravarDevolucoes(platform::ClientDataSet& ds, app::MainConnection& conexao,
                                    const std::function<void()>& antesDeAplicar,
                                    const std::function<void()>& antesDeReligar)
{
    GravacaoDevolucoes g;
    // An edit left open is posted first so that it is among the changes applied.
    if (ds.state() == platform::DataSetState::Edit || ds.state() == platform::DataSetState::Insert)
        ds.post();
    // A transaction left open on the connection is rolled back so the save starts its own.
    if (conexao.inTransaction())
        conexao.rollback();
    platform::db::Connection& c = conexao.connection();
    // A save killed before it switched its triggers on left them marked.
    const QString anteriores = app::religarGatilhosMarcados(c);
    app::GatilhosDesligados gatilhos(c);
    // The statements that name the tables were prepared with the triggers
    // on: prepared anew they run without them.
    c.clearStatementCache();
    try {
        conexao.startTransaction();
        QVariant trava;
        {
            auto q = c.query(QStringLiteral("SELECT FIRST 1 TRAVA FROM CADCLI"));
            q.execute();
            if (q.next())
                trava = q.value(0);
            q.close();
        }
        // The date is cleared inside the transaction. Either commit writes back the value read, or
        // rollback leaves the row untouched.
        if (!trava.isNull())
            c.execute(QStringLiteral("UPDATE CADCLI SET TRAVA = NULL"));
        if (antesDeAplicar)
            antesDeAplicar();
        QString primeira;
        const auto proprio = ds.onReconcileError();
        // Every reconcile error is skipped so the whole batch is tried, and only the first message
        // is kept. The dataset's own handler is put back straight after.
        ds.setOnReconcileError([&](platform::ClientDataSet&, platform::ReconcileError& e) {
            if (primeira.isEmpty())
                primeira = e.message;
            return platform::ReconcileAction::Skip;
        });
        // With no pending changes applyUpdates is not called and nothing counts as refused.
        const int recusadas = ds.changeCount() > 0 ? ds.applyUpdates(0) : 0;
        ds.setOnReconcileError(proprio);
        // One refused row fails the whole save: the catch rolls back, so the applied rows and the
        // cleared date are undone.
        if (recusadas > 0)
            throw platform::Error(primeira);
        if (!trava.isNull())
            c.execute(QStringLiteral("UPDATE CADCLI SET TRAVA = ?"), {trava});
        conexao.commit();
    } catch (const platform::Error& e) {
        if (conexao.inTransaction())
            conexao.rollback();
        g.ok = false;
        g.erro = e.message();
    }
    // Statements prepared while the triggers were off are dropped from the cache before the
    // triggers go back on.
    c.clearStatementCache();
    if (antesDeReligar)
        antesDeReligar();
    // Empty texts are removed, so falhaRestauracao is empty when both restorations succeed; two
    // failures are joined by a carriage return.
    QStringList falhas{anteriores, gatilhos.religar()};
    falhas.removeAll(QString());
    g.falhaRestauracao = falhas.join(u'\r');
    return g;
}

} // namespace configuration
