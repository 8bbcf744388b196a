/*
 * Serves the statements from the data module: the signature-file check, the one-row report header
 * and the member lists of an entity group. Each service reaches DM through dataModule, which
 * throws when the module does not exist. groupMembers reads TABEMPREL on the shared CdsAux. It
 * feeds both ACHA_GRUPO, which keeps the codes as bound values, and ACHA_GRUPO_XML, which quotes
 * them into a filter text. Retorna_Entidade also reopens CdsAux, so whatever it held before is
 * replaced.
 */
#include "app/ReportServices.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Params.h"
#include "platform/db/Transaction.h"
#include "platform/files/FileLookup.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace app {

namespace {

TDM& dataModule()
{
    if (!DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    return *DM;
}

// The signature table as the file keeps it, field by field in this order; the
// signatures dialog reads and writes the same layout.
void defineSignatureFields(platform::FieldDefs& defs)
{
    using platform::FieldType;
    // Cleared first, so a definition already on the dataset does not add duplicate fields.
    defs.clear();
    defs.add(QStringLiteral("COD_EMPRESA"), FieldType::String, 6);
    // Each side's four fields come together, and the three TIPO_ fields come only after all of
    // them: 1 + 3×4 + 3 = 16 fields, in the file's order.
    for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        const QString s = QString::fromLatin1(side);
        defs.add(QStringLiteral("FAZ_") + s, FieldType::Boolean);
        defs.add(QStringLiteral("NOME_") + s, FieldType::String, 200);
        defs.add(QStringLiteral("CARGO_") + s, FieldType::String, 200);
        defs.add(QStringLiteral("CPF_") + s, FieldType::String, 20);
    }
    for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"})
        defs.add(QStringLiteral("TIPO_") + QString::fromLatin1(side), FieldType::Integer);
}

// Opens DM.CdsAux on the entity's TABEMPRESA row.
void openEntity(platform::ClientDataSet& aux, const QVariant& entidade)
{
    // Closed before the command text and parameter change. The filter is turned off so the query's
    // rows are not hidden.
    aux.close();
    aux.setFiltered(false);
    aux.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    aux.paramByName(QStringLiteral("EMPRESA")).setValue(entidade);
    aux.open();
}

// The members of the group in the order the table gives them, read on DM.CdsAux.
QVariantList groupMembers(const QString& grupo)
{
    bool ok = false;
    // Trimmed before conversion: " 12 " gives 12, while "1a" or "" throws before any query runs.
    const int codigo = grupo.trimmed().toInt(&ok);
    if (!ok)
        throw platform::ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(grupo));
    platform::ClientDataSet& aux = dataModule().CdsAux;
    aux.close();
    aux.setFiltered(false);
    aux.setCommandText(QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = :GRUPO"));
    aux.paramByName(QStringLiteral("GRUPO")).setAsInteger(codigo);
    aux.open();
    QVariantList members;
    platform::Field& empresa = aux.fieldByName(QStringLiteral("EMPRESA"));
    // Collects the codes in query order; a group with no rows gives an empty list.
    for (aux.first(); !aux.eof(); aux.next())
        members.append(empresa.value());
    return members;
}

// Wraps the text in apostrophes and doubles any apostrophe inside it: O'X becomes 'O''X'.
QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace

bool VerificaAssinatura(const QString& CodEMP)
{
    TDM& dm = dataModule();
    platform::ClientDataSet& assinatura = dm.CdsAssinatura;
    const QString path =
        platform::lookupFile(CaminhoDB(QStringLiteral("D")), QStringLiteral("ASSINATURA_RELATORIO.XML"));
    assinatura.close();
    assinatura.setFileName(path);
    if (QFileInfo::exists(path)) {
        assinatura.open();
    } else {
        // When the file is missing, an empty dataset with the signature fields is created and
        // saved. The next open then finds the file, and the filter below leaves no row, so the
        // user is asked.
        defineSignatureFields(assinatura.fieldDefs());
        assinatura.createDataSet();
        assinatura.emptyDataSet();
        assinatura.saveToFile(path);
    }

    // The round trip through toInt drops leading zeros: with "0012" the filter value is "12". A
    // text toInt cannot read gives "0".
    const QString VarEMP = QString::number(StrZero(CodEMP, 4).toInt());
    assinatura.setFilter(QStringLiteral(" COD_EMPRESA = ") + quoted(VarEMP));
    assinatura.setFiltered(true);
    if (!assinatura.isEmpty())
        return true;

    const QString pergunta =
        QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"") + VarEMP +
        QStringLiteral("\" \rDeseja definir as assinaturas agora?\r\rObs.: Caso escolha \"NÃO\" o relatório será "
                       "apresentado sem as assinaturas.");
    // No is the default button, and the function returns false only when the user chooses Yes.
    return !platform::confirm(dm.prompter(), QStringLiteral("Definir Assinaturas?"), pergunta,
                              platform::MessageButton::No);
}

void Retorna_Entidade(int entidade)
{
    TDM& dm = dataModule();
    // The header's reads share one read-only transaction (or the one already
    // open): each on its own would start and commit a read-write transaction,
    // which a database with forced writes syncs to disk, milliseconds each for
    // a few rows read.
    platform::db::Transaction leitura(dm.Conexao.connection(), platform::db::TransactionMode::ReadOnly);
    platform::ClientDataSet& aux = dm.CdsAux;
    dm.QrAux.close();
    openEntity(aux, entidade);
    dm.CdsCliente.close();
    dm.CdsCliente.open();

    QString nome;
    QString endereco;
    QString cnpj;
    // Only MNOME = "T" selects the entity's own data. An empty result, as for entity 0, falls
    // through to the client data.
    if (!aux.isEmpty() && aux.fieldByName(QStringLiteral("MNOME")).asString() == u"T") {
        nome = aux.fieldByName(QStringLiteral("NOME")).asString();
        const QString codTce = aux.fieldByName(QStringLiteral("COD_TCE")).asString();
        if (!Empty(codTce))
            nome += QStringLiteral("  (Cód. TCE - ") + codTce + u')';
        endereco = aux.fieldByName(QStringLiteral("ENDERECO")).asString();
        cnpj = aux.fieldByName(QStringLiteral("CGC")).asString();
    } else {
        platform::ClientDataSet& cliente = dm.CdsCliente;
        // CdsAux is reopened on the client's EMPRESA, so it ends on the row of the entity whose
        // data the header shows.
        openEntity(aux, cliente.fieldByName(QStringLiteral("EMPRESA")).value());
        nome = cliente.fieldByName(QStringLiteral("CLNT1")).asString();
        endereco = cliente.fieldByName(QStringLiteral("ENDERE")).asString();
        cnpj = cliente.fieldByName(QStringLiteral("CGC")).asString();
    }

    // The header row is posted: a row left being inserted would be dropped by the
    // first move or close of the table, and the report reads it the same way.
    platform::ClientDataSet& cabecalho = dm.Cabecalho;
    // Close and createDataSet drop any earlier header row, so Cabecalho always holds exactly the
    // one row appended below.
    cabecalho.close();
    cabecalho.setFiltered(false);
    cabecalho.createDataSet();
    cabecalho.append();
    cabecalho.fieldByName(QStringLiteral("NOME_ENTIDADE")).setAsString(nome);
    cabecalho.fieldByName(QStringLiteral("ENDERECO_ENTIDADE")).setAsString(endereco);
    cabecalho.fieldByName(QStringLiteral("CNPJ_ENTIDADE")).setAsString(cnpj);
    cabecalho.post();
    // Ends the shared read-only transaction after the header row is posted.
    leitura.commit();
}

QString ListaEntidades::namedSql(const QString& prefix) const
{
    // For three values and the prefix "P", this gives "(:P1,:P2,:P3) ".
    if (values.isEmpty())
        return QString();
    QStringList markers;
    for (qsizetype i = 0; i < values.size(); ++i)
        markers.append(u':' + prefix + QString::number(i + 1));
    return u'(' + markers.join(u',') + QStringLiteral(") ");
}

void ListaEntidades::bind(platform::ParamList& params, const QString& prefix) const
{
    // Uses the same 1-based numbering as namedSql, so marker P1 receives values[0].
    for (qsizetype i = 0; i < values.size(); ++i)
        params.paramByName(prefix + QString::number(i + 1)).setValue(values[i]);
}

ListaEntidades ACHA_GRUPO(const QString& grupo)
{
    ListaEntidades lista;
    lista.values = groupMembers(grupo);
    if (!lista.values.isEmpty())
        lista.sql = u'(' + QStringList(lista.values.size(), QStringLiteral("?")).join(u',') + QStringLiteral(") ");
    return lista;
}

QString ACHA_GRUPO_XML(const QString& campo, const QString& grupo)
{
    // campo is pasted into the filter text, so only an identifier is accepted.
    static const QRegularExpression fieldName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!fieldName.match(campo).hasMatch())
        throw platform::Error(QStringLiteral("Nome de campo inválido para o filtro do grupo: '%1'").arg(campo));
    const QVariantList members = groupMembers(grupo);
    QString filtro;
    for (qsizetype i = 0; i < members.size(); ++i) {
        // For members 1 and 2, the pieces are "( (campo = '1' ) " and " OR (campo = '2' ) ".
        // Trimming removes the trailing space, and then " )" closes the outer parenthesis.
        const QString condicao = campo + QStringLiteral(" = ") + quoted(members[i].toString()) + QStringLiteral(" ) ");
        filtro += (i == 0 ? QStringLiteral("( (") : QStringLiteral(" OR (")) + condicao;
    }
    if (filtro.isEmpty())
        return QString();
    return filtro.trimmed() + QStringLiteral(" )");
}

} // namespace app
