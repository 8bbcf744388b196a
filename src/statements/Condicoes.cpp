#include "statements/Condicoes.h"

#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "statements/ContextoImpressao.h"

namespace statements {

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

void Consulta::abre(platform::ClientDataSet& dataSet) const
{
    dataSet.close();
    dataSet.setCommandText(sql);
    for (const auto& [nome, valor] : valores)
        dataSet.paramByName(nome).setValue(valor);
    dataSet.open();
}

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
    if (contexto.CodEMP == u"0")
        return c;
    c.sql = coluna + QStringLiteral(" = :CODEMP ");
    c.valores.append({QStringLiteral("CODEMP"), contexto.CodEMP.toInt()});
    return c;
}

QString mesDoExercicioSql(const QString& colunaData, const QString& mes, bool desdeJaneiro)
{
    // The bounds are computed once from the client row's year; the column is
    // compared as it is, so that its date index serves the filter.
    const QString inicioAno = QStringLiteral("cast(cadcli.mexer || '-01-01' as date)");
    const QString inicio = desdeJaneiro ? QStringLiteral("(select ") + inicioAno + QStringLiteral(" from cadcli)")
                                        : QStringLiteral("(select dateadd((") + mes + QStringLiteral(" - 1) month to ") +
                                              inicioAno + QStringLiteral(") from cadcli)");
    const QString fim =
        QStringLiteral("(select dateadd(") + mes + QStringLiteral(" month to ") + inicioAno + QStringLiteral(") from cadcli)");
    return colunaData + QStringLiteral(" >= ") + inicio + QStringLiteral(" and ") + colunaData + QStringLiteral(" < ") +
           fim + u' ';
}

Condicao condicaoMesAno(const ContextoImpressao& contexto, const QString& colunaData)
{
    Condicao c;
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
    if (mes > 11)
        return {inicio, QDate(ano, 12, 31)};
    return {inicio, QDate(ano, mes + 1, 1).addDays(-1)};
}

Periodo periodoBimestreTag(int bimestre, int ano)
{
    const int primeiro = bimestre * 2 - 1;
    return {periodoTag(primeiro, ano).inicio, periodoTag(primeiro + 1, ano).fim};
}

Condicao datas(const Periodo& periodo)
{
    Condicao c;
    c.valores.append({QStringLiteral("DATAINI"), periodo.inicio});
    c.valores.append({QStringLiteral("DATAFIM"), periodo.fim});
    return c;
}

} // namespace statements
