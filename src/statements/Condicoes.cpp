/*
 * Builds bound SQL fragments for the statements: entity, month and period filters, and the joining
 * of text and values into a query. Text or a `Condicao` is appended to a `Consulta` with `<<`, and
 * `abre` hands the text and values to the dataset together. Month bounds are computed in SQL from
 * the client row's exercise year, while the period helpers compute dates in C++ and bind them.
 */
#include "statements/Condicoes.h"

#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "statements/ContextoImpressao.h"

namespace statements {

// No separator is added, so each piece must carry its own leading word, such as " AND ".
Condicao& Condicao::operator+=(const Condicao& other)
{
    sql += other.sql;
    valores += other.valores;
    return *this;
}

Consulta& Consulta::operator<<(const QString& text)
{
    sql += text;
    return *this;
}

Consulta& Consulta::operator<<(const Condicao& condicao)
{
    sql += condicao.sql;
    valores += condicao.valores;
    return *this;
}

// Closes first so that the command text can be replaced even on an open dataset, then binds each
// value by marker name before opening.
void Consulta::abre(platform::ClientDataSet& dataSet) const
{
    dataSet.close();
    dataSet.setCommandText(sql);
    for (const auto& [nome, valor] : valores)
        dataSet.paramByName(nome).setValue(valor);
    dataSet.open();
}

// For "Entidade" the typed box `EdtEmpresa` is only checked for blanks; the bound value is
// `CodEMP` as an integer, which is 0 if it is not a number. An empty group shows its message but
// returns an empty condition rather than nullopt, so printing goes on without an entity filter.
std::optional<Condicao> condicaoEntidadeAnexo(const ContextoImpressao& contexto, const QString& coluna,
                                              platform::Prompter& prompter)
{
    Condicao c;
    switch (contexto.RgEntidade) {
    case OpcaoEntidade::Consolidado:
        break;
    case OpcaoEntidade::Entidade: {
        const QString digitos = contexto.EdtEmpresa.trimmed();
        if (digitos.isEmpty()) {
            platform::tell(prompter, platform::MessageType::Warning, QStringLiteral("Atenção"),
                           QStringLiteral("Empresa deve ser informada!"));
            return std::nullopt;
        }
        c.sql = coluna + QStringLiteral(" = :EMPRESA ");
        c.valores.append({QStringLiteral("EMPRESA"), contexto.CodEMP.toInt()});
        break;
    }
    case OpcaoEntidade::Grupo:
        if (contexto.CodEMPRESAS.isEmpty()) {
            platform::tell(prompter, platform::MessageType::Information, QString(),
                           QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!"));
            break;
        }
        // The loop names the values GRUPO1, GRUPO2 and so on, in member order, to match the
        // markers that `namedSql` writes.
        c.sql = coluna + QStringLiteral(" IN ") + contexto.CodEMPRESAS.namedSql(QStringLiteral("GRUPO"));
        for (qsizetype i = 0; i < contexto.CodEMPRESAS.values.size(); ++i)
            c.valores.append({QStringLiteral("GRUPO") + QString::number(i + 1), contexto.CodEMPRESAS.values[i]});
        break;
    }
    return c;
}

Condicao condicaoCodEmp(const ContextoImpressao& contexto, const QString& coluna)
{
    Condicao c;
    // Only the exact text "0" means no condition.
    if (contexto.CodEMP == u"0")
        return c;
    c.sql = coluna + QStringLiteral(" = :CODEMP ");
    c.valores.append({QStringLiteral("CODEMP"), contexto.CodEMP.toInt()});
    return c;
}

namespace {

// The first day of month `mes` of the client row's exercise (or of its
// January), and the first day of the next month, each a scalar subquery on
// the client row that the engine computes once.
const QString InicioAno = QStringLiteral("cast(cadcli.mexer || '-01-01' as date)");

// Example: for mes = 3 in exercise year Y, the start is Y-01-01 plus two months, the first day of
// March. With `desdeJaneiro` the start is Y-01-01 itself.
QString inicioMesSql(const QString& mes, bool desdeJaneiro)
{
    return desdeJaneiro ? QStringLiteral("(select ") + InicioAno + QStringLiteral(" from cadcli)")
                        : QStringLiteral("(select dateadd((") + mes + QStringLiteral(" - 1) month to ") + InicioAno +
                              QStringLiteral(") from cadcli)");
}

// Adding `mes` months gives the first day of the next month, an excluded bound; for mes = 12 it is
// 1 January of the following year.
QString fimMesSql(const QString& mes)
{
    return QStringLiteral("(select dateadd(") + mes + QStringLiteral(" month to ") + InicioAno +
           QStringLiteral(") from cadcli)");
}

} // namespace

QString mesDoExercicioSql(const QString& colunaData, const QString& mes, bool desdeJaneiro)
{
    // The column is compared as it is, so that its date index serves the
    // filter.
    return colunaData + QStringLiteral(" >= ") + inicioMesSql(mes, desdeJaneiro) + QStringLiteral(" and ") + colunaData +
           QStringLiteral(" < ") + fimMesSql(mes) + u' ';
}

QString limitesMesDoExercicioSql(const QString& mes, bool desdeJaneiro)
{
    return QStringLiteral("select ") + inicioMesSql(mes, desdeJaneiro) + QStringLiteral(" as INICIO, ") + fimMesSql(mes) +
           QStringLiteral(" as FIM from rdb$database");
}

Condicao condicaoMesAno(const ContextoImpressao& contexto, const QString& colunaData)
{
    Condicao c;
    // The single marker :MESATU appears in both bounds and is bound once.
    c.sql = mesDoExercicioSql(colunaData, QStringLiteral(":MESATU"), false);
    c.valores.append({QStringLiteral("MESATU"), contexto.MesATU.toInt()});
    return c;
}

Condicao datasHub(const ContextoImpressao& contexto)
{
    return datas(Periodo{contexto.dataIni, contexto.dataFim});
}

Periodo periodoTag(int mes, int ano)
{
    const QDate inicio(ano, mes, 1);
    // December is handled apart because QDate(ano, 13, 1) would be invalid. Every other month ends
    // on the day before the next month's first, so February gets 28 or 29 days.
    if (mes > 11)
        return {inicio, QDate(ano, 12, 31)};
    return {inicio, QDate(ano, mes + 1, 1).addDays(-1)};
}

Periodo periodoBimestreTag(int bimestre, int ano)
{
    // Example: bimester 3 spans months 5 and 6, from 1 May to 30 June.
    const int primeiro = bimestre * 2 - 1;
    return {periodoTag(primeiro, ano).inicio, periodoTag(primeiro + 1, ano).fim};
}

// Only values, no SQL text: the caller writes :DATAINI and :DATAFIM itself, and `isEmpty()`
// reports this condition as empty because it checks only the text.
Condicao datas(const Periodo& periodo)
{
    Condicao c;
    c.valores.append({QStringLiteral("DATAINI"), periodo.inicio});
    c.valores.append({QStringLiteral("DATAFIM"), periodo.fim});
    return c;
}

} // namespace statements
