/*
 * Moves the correlation between the chart of accounts and the court's codes to and from a standard
 * XML file. exportarPlanoPadrao copies the accounts dataset into a new dataset and saves it.
 * lerPlanoPadrao loads a file, which importarPlanoPadrao then applies row by row through the
 * connection. mesDigitado and mesValido check a typed month, and completarMes then stamps it as
 * pending edits on accounts that have a code but no month.
 */
#include "configuration/PlanoContasPadrao.h"

#include "app/Funcoes.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/files/FileLookup.h"

namespace configuration {

using platform::ClientDataSet;

const QString kArquivoPlanoPadrao = QStringLiteral("QV_PLANO_CONTAS_PADRAO_2016.XML");

QString arquivoPlanoPadrao(const QString& pasta)
{
    return platform::lookupFile(pasta, kArquivoPlanoPadrao);
}

void lerPlanoPadrao(ClientDataSet& padrao, const QString& arquivo)
{
    padrao.close();
    padrao.loadFromFile(arquivo);
    // The BalCo index gives the rows the order the import walks.
    padrao.setIndexFieldNames(QStringLiteral("BalCo"));
    padrao.first();
}

int exportarPlanoPadrao(ClientDataSet& contas, const QString& arquivo)
{
    ClientDataSet padrao(QStringLiteral("CdsPadrao"));
    platform::FieldDefs& defs = padrao.fieldDefs();
    defs.add(QStringLiteral("BalCo"), platform::FieldType::String, 20);
    defs.add(QStringLiteral("Codigo_TCE"), platform::FieldType::String, 20);
    defs.add(QStringLiteral("Tipo"), platform::FieldType::String, 1);
    defs.add(QStringLiteral("TitCo"), platform::FieldType::String, 200);
    padrao.createDataSet();
    // The loop moves the accounts' cursor, so the bookmark brings the user back to the row they
    // were on.
    const platform::Bookmark onde = contas.bookmark();
    for (contas.first(); !contas.eof(); contas.next())
        padrao.appendRecord({contas.fieldByName(QStringLiteral("BALCO")).asString(),
                             contas.fieldByName(QStringLiteral("CODIGO_TCE")).asString(),
                             contas.fieldByName(QStringLiteral("TIPO")).asString(),
                             contas.fieldByName(QStringLiteral("TITCO")).asString()});
    contas.gotoBookmark(onde);
    padrao.mergeChangeLog();
    padrao.saveToFile(arquivo);
    return padrao.recordCount();
}

int importarPlanoPadrao(platform::db::Connection& conexao, ClientDataSet& padrao, bool limpar,
                        const std::function<void(int)>& progresso)
{
    // Clearing first means that accounts absent from the file, or without a code in it, end with
    // null code and month.
    if (limpar)
        conexao.execute(QStringLiteral("UPDATE CONPLA_TCE SET CODIGO_TCE = NULL, ENVIADO_TCE = NULL"));
    const QString sql = QStringLiteral(
        "UPDATE CONPLA_TCE SET ENVIADO_TCE = '01', CODIGO_TCE = ? WHERE BALCO = ? AND TIPO = ?");
    const platform::Field& balco = padrao.fieldByName(QStringLiteral("BalCo"));
    const platform::Field& codigo = padrao.fieldByName(QStringLiteral("Codigo_TCE"));
    const platform::Field& tipo = padrao.fieldByName(QStringLiteral("Tipo"));
    int importadas = 0;
    int feitas = 0;
    for (padrao.first(); !padrao.eof(); padrao.next()) {
        const QString digitos = app::OnlyDigit(codigo.asString());
        // Rows with a blank code are skipped. A row whose BALCO and TIPO match no account still
        // counts as imported, because the UPDATE's affected row count is not checked.
        if (!codigo.asString().trimmed().isEmpty()) {
            conexao.execute(sql, {digitos, balco.asString().trimmed(), tipo.asString().trimmed()});
            ++importadas;
        }
        // Progress counts every row walked, including skipped ones, so its last value equals the
        // file's row count.
        if (progresso)
            progresso(++feitas);
    }
    return importadas;
}

QString mesDigitado(const QString& texto)
{
    return app::StrZero(texto, 2);
}

bool mesValido(const QString& mes)
{
    // A plain string comparison is enough because both values have two characters: "00" and "13"
    // fall outside the range, and "07" falls inside.
    return mes >= QStringLiteral("01") && mes <= QStringLiteral("12");
}

int completarMes(ClientDataSet& contas, const QString& mes)
{
    int mudou = 0;
    const platform::Field& enviado = contas.fieldByName(QStringLiteral("ENVIADO_TCE"));
    const platform::Field& codigo = contas.fieldByName(QStringLiteral("CODIGO_TCE"));
    for (contas.first(); !contas.eof(); contas.next()) {
        // Accounts that already have a month, or have no court code, are left as they are.
        if (!enviado.asString().trimmed().isEmpty() || codigo.asString().trimmed().isEmpty())
            continue;
        // Each change is posted into the dataset only; the database is not touched until the
        // caller applies the updates.
        contas.edit();
        contas.fieldByName(QStringLiteral("ENVIADO_TCE")).setAsString(mes);
        contas.post();
        ++mudou;
    }
    contas.first();
    return mudou;
}

} // namespace configuration
