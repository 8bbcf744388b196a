/*
 * Builds the tender process search: a fixed base query over CADLICITACAO, left-joined to CADLIC,
 * to which preparaPesquisa appends one named-parameter condition for each filled criterion and a
 * fixed situation condition. The modality names shown to the user map to the codes stored in
 * MODLIC through modalidades, and the item lists for both choices end with an empty item that adds
 * no condition. normalizaNumeroAno puts a typed "number/year" into zero-filled form before it is
 * searched.
 */
#include "app/PesquisaLicitacao.h"

#include "app/Funcoes.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace app::licitacao {

namespace {

// The situation items and the condition each adds (no value of the user's).
struct Situacao
{
    const char* item;
    const char* condicao;
};

// ABERTA covers COMP '0' and '1', which the base query names INICIADA and ABERTA. The COALESCE in
// ENCERRADA also matches rows with no CADLIC match, which the base query's CASE shows as ENCERRADA
// too.
constexpr Situacao kSituacoes[] = {
    {"ABERTA", "AND ((B.COMP = '0') OR (B.COMP = '1')) "},
    {"CLASSIFICADA", "AND (B.COMP = '2') "},
    {"ENCERRADA", "AND (COALESCE(B.COMP, '3') = '3') "},
    {"ANULADA", "AND (B.COMP = '4') "},
    {"DESERTA", "AND (B.COMP = '5') "},
    {"FRACASSADA", "AND (B.COMP = '6') "},
    {"REVOGADA", "AND (B.COMP = '7') "},
};

// The base query: every modality record with a key, its modality and
// situation named by the database.
const char* const kBase =
    "SELECT SUBSTRING(A.PROCLIC FROM 8 FOR 2) AS ANO, SUBSTRING(A.PROCLIC FROM 1 FOR 6) AS NUMERO, "
    "A.NLICITACAO, A.EMPRESA, A.PROCLIC, A.MODLIC, A.LICITACAO, "
    "CAST(CASE A.MODLIC WHEN 'DI01' THEN 'DISPENSA' WHEN 'CCO2' THEN 'MAT / SERV - CONVITE' "
    "WHEN 'TOM3' THEN 'MAT / SERV - TOMADA' WHEN 'CON4' THEN 'MAT / SERV - CONCORRENCIA' "
    "WHEN 'DI02' THEN 'OBRA DISPENSA' WHEN 'CCO5' THEN 'OBRA CONVITE' WHEN 'TOM6' THEN 'OBRA TOMADA' "
    "WHEN 'CON7' THEN 'OBRA CONCORRENCIA' WHEN 'IN01' THEN 'INEXIGIBILIDADE' WHEN 'LEIL' THEN 'LEILÃO' "
    "WHEN 'CS01' THEN 'CONCURSO' WHEN 'PP01' THEN 'PREGÃO PRESENCIAL' WHEN 'PE01' THEN 'PREGÃO ELETRÔNICO' "
    "ELSE '' END AS CHAR(25)) AS MODALIDADE, "
    "A.NUMLIC, B.PROCESSO, B.EMPRESA AS EMPRESALIC, B.PROCLIC AS NUMLIC_INTEG, "
    "CAST(SUBSTRING(A.OBS FROM 1 FOR 50) AS VARCHAR(50)) AS OBS, "
    "CAST(CASE B.COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN 'CLASSIFICADA' "
    "WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN 'FRACASSADA' "
    "WHEN '7' THEN 'REVOGADA' ELSE 'ENCERRADA' END AS CHAR(12)) AS SITUACAO "
    "FROM CADLICITACAO A LEFT JOIN CADLIC B ON B.NUMLIC = A.NUMLIC "
    "WHERE (A.NLICITACAO IS NOT NULL) ";

platform::ConversionError naoNumero(const QString& texto)
{
    return platform::ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
}

// A field holding only the separator counts as not filled, the same as a blank one.
bool soBarra(const QString& texto)
{
    return texto.trimmed() == u"/" || texto.trimmed().isEmpty();
}

} // namespace

// Built once, on the first call; its order is the order of the items.
const std::vector<Modalidade>& modalidades()
{
    static const std::vector<Modalidade> lista = {
        {QStringLiteral("DI01"), QStringLiteral("DISPENSA")},
        {QStringLiteral("CCO2"), QStringLiteral("MAT / SERV - CONVITE")},
        {QStringLiteral("TOM3"), QStringLiteral("MAT / SERV - TOMADA")},
        {QStringLiteral("CON4"), QStringLiteral("MAT / SERV - CONCORRENCIA")},
        {QStringLiteral("DI02"), QStringLiteral("OBRA DISPENSA")},
        {QStringLiteral("CCO5"), QStringLiteral("OBRA CONVITE")},
        {QStringLiteral("TOM6"), QStringLiteral("OBRA TOMADA")},
        {QStringLiteral("CON7"), QStringLiteral("OBRA CONCORRENCIA")},
        {QStringLiteral("IN01"), QStringLiteral("INEXIGIBILIDADE")},
        {QStringLiteral("LEIL"), QStringLiteral("LEILÃO")},
        {QStringLiteral("CS01"), QStringLiteral("CONCURSO")},
        {QStringLiteral("PP01"), QStringLiteral("PREGÃO PRESENCIAL")},
        {QStringLiteral("PE01"), QStringLiteral("PREGÃO ELETRÔNICO")},
    };
    return lista;
}

// The match is exact and case-sensitive. An unknown or empty name gives "", so preparaPesquisa
// adds no modality condition.
QString codigoModalidade(const QString& nome)
{
    for (const Modalidade& m : modalidades())
        if (m.nome == nome)
            return m.codigo;
    return QString();
}

QStringList itensModalidade()
{
    QStringList itens;
    for (const Modalidade& m : modalidades())
        itens << m.nome;
    // The trailing empty item leads codigoModalidade to return "", so choosing it clears the
    // modality filter.
    itens << QString();
    return itens;
}

QStringList itensSituacao()
{
    QStringList itens;
    for (const Situacao& s : kSituacoes)
        itens << QString::fromLatin1(s.item);
    // An empty situation matches no kSituacoes item, so it adds no condition.
    itens << QString();
    return itens;
}

// Example with 6 digits: "    12/23" takes "    12", which gives 12, and the year "23" at position
// 8, giving "000012/23". "    12/  " gives "000012/" followed by anoPadrao. A part without digits
// throws ConversionError.
QString normalizaNumeroAno(const QString& texto, int digitos, const QString& anoPadrao)
{
    if (soBarra(texto))
        return texto;
    bool ok = false;
    const QString parte = texto.left(digitos).trimmed();
    const qlonglong numero = Peganumero(parte).toLongLong(&ok);
    if (!ok)
        throw naoNumero(parte);
    const QString anoDigitado = texto.mid(digitos + 1, 2).trimmed();
    QString ano = anoPadrao;
    if (!anoDigitado.isEmpty()) {
        const int valor = anoDigitado.toInt(&ok);
        if (!ok)
            throw naoNumero(anoDigitado);
        // A one-digit year is zero-filled: "5" gives "05".
        ano = QString::number(valor).rightJustified(2, u'0');
    }
    return QString::number(numero).rightJustified(digitos, u'0') + u'/' + ano;
}

QString normalizaProcesso(const QString& texto, const QString& exercicio)
{
    // The default year is the last two digits of the exercise: "2024" gives "24".
    return normalizaNumeroAno(texto, 6, exercicio.mid(2, 2));
}

void preparaPesquisa(platform::ClientDataSet& query1, const CriteriosLicitacao& c)
{
    // Each condition is appended to the text while its named value is collected. The values are
    // bound only once the whole text is set on the query.
    QString sql = QString::fromUtf8(kBase);
    QList<QPair<QString, QVariant>> valores;
    const auto condicao = [&](const char* texto, const char* nome, const QVariant& valor) {
        sql += QString::fromLatin1(texto);
        valores.append({QString::fromLatin1(nome), valor});
    };
    if (!soBarra(c.processo))
        condicao(" AND A.PROCLIC = :PROCLIC", "PROCLIC", c.processo.trimmed());
    if (!c.ano.trimmed().isEmpty())
        condicao(" AND SUBSTRING(A.PROCLIC FROM 8 FOR 2) = :ANO", "ANO", c.ano.trimmed().mid(2, 2));
    const QString codigo = codigoModalidade(c.modalidade);
    if (!codigo.isEmpty())
        condicao(" AND A.MODLIC = :MODLIC", "MODLIC", codigo);
    if (!c.numeroModalidade.trimmed().isEmpty())
        condicao(" AND A.LICITACAO = :LICITACAO", "LICITACAO", c.numeroModalidade.trimmed());
    if (!c.empresa.trimmed().isEmpty()) {
        bool ok = false;
        const int empresa = c.empresa.trimmed().toInt(&ok);
        // A non-integer company throws before query1 is closed, so the dataset keeps its previous
        // command.
        if (!ok)
            throw naoNumero(c.empresa.trimmed());
        condicao(" AND A.EMPRESA = :EMPRESA", "EMPRESA", empresa);
    }
    if (!c.processoAdm.trimmed().isEmpty())
        condicao(" AND B.PROCESSO = :PROCESSO", "PROCESSO", c.processoAdm);
    if (!c.objeto.trimmed().isEmpty())
        condicao(" AND A.OBS LIKE :OBS", "OBS", QString(u'%' + c.objeto.trimmed() + u'%'));
    for (const Situacao& s : kSituacoes)
        if (c.situacao == QLatin1String(s.item))
            sql += u' ' + QString::fromLatin1(s.condicao);
    // Orders by the ANO and NUMERO columns, the first two of the select.
    sql += QStringLiteral(" ORDER BY 1, 2");
    query1.close();
    query1.setCommandText(sql);
    for (const auto& [nome, valor] : valores)
        query1.paramByName(nome).setValue(valor);
}

quint32 corSituacao(const QString& situacao)
{
    // SITUACAO is cast to CHAR(12) and comes back padded, so it is trimmed before the comparison.
    const QString s = situacao.trimmed();
    if (s == u"INICIADA" || s == u"ABERTA" || s == u"CLASSIFICADA")
        return 0;
    if (s == u"ENCERRADA")
        return 8388608;
    return 255;
}

} // namespace app::licitacao
