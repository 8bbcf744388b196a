/*
 * Builds the first four files of the planning return: IDE, ORGAO, ISI and UOC. Each is a Writer
 * whose write() reads the database through the WriterContext, reports bad values with ctx.error
 * and emits fixed-width lines through RecordLine. IDE writes one record 40 from the client row and
 * the plan's years. ORGAO and UOC first run the shared duplicate-organ check and then write one
 * record 10 per entity or per budget unit. ISI writes one record 10 from the supplier identity
 * alone, and the four ANEXO_I_ factories at the end each hand out a new writer.
 */
#include "app/ExecSQL.h"
#include "app/Funcoes.h"
#include "generation/SupplierIdentity.h"
#include "generation/Validadores.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"
#include "generation/writers/planning/PlanningSupport.h"
#include "generation/writers/planning/RecordLine.h"
#include "platform/text/BrFormat.h"

#include <QDate>

// The first four files of the planning return: the identification of the
// municipality and of the plan's years (IDE), the organs (ORGAO), the software
// supplier (ISI) and the budget units (UOC).
namespace generation::writers {

using generation::planning::col;

namespace {

// The plan's years come from its law as first passed; the first such law
// gives both, so that the two years never come from different laws.
constexpr WriterQuery kIdentificacao{
    "kIdentificacao", "SELECT C.COD_MUNIC AS CODMUNICIPIO, C.MEXER AS ANOREFERENCIALOA, "
                      "(SELECT FIRST 1 P.ANOINI FROM PPA_CADASTRO P WHERE P.MODULO = 'PPA' AND P.TIPO_LANC = 'NV' "
                      "ORDER BY P.CODLEI) AS ANOINICIALPPA, "
                      "(SELECT FIRST 1 P.ANOFIM FROM PPA_CADASTRO P WHERE P.MODULO = 'PPA' AND P.TIPO_LANC = 'NV' "
                      "ORDER BY P.CODLEI) AS ANOFINALPPA "
                      "FROM CADCLI C"};

// An entity extinct during the exercise still answers for it.
constexpr WriterQuery kOrgaos{
    "kOrgaos", "SELECT EMPRESA, CODAUDESP AS CODORGAO, TIPO_TCE AS TIPOORGAO, CPF_AUTORID AS CPFGESTOR, NOME "
               "FROM TABEMPRESA "
               "WHERE DATA_EXT IS NULL OR EXTRACT(YEAR FROM DATA_EXT) >= :ANO "
               "ORDER BY CODAUDESP"};

// The entities that hold actions of the plan: those of the plan as passed and
// those that alteration laws in force on 1 January include.
constexpr WriterQuery kUnidades{
    "kUnidades",
    "SELECT DISTINCT A.EMPRESA, E.CODAUDESP AS CODORGAO, E.COD_UNID AS CODUNID, E.TIPO_TCE AS TIPOORGAO, "
    "E.NOME AS DESCUNID "
    "FROM PPA_ACOES A "
    "JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
    "WHERE A.TIPO_LANC = 'NV' "
    "OR (A.TIPO_LANC = 'IN' AND A.CODLEI IN (SELECT C.CODLEI FROM PPA_CADASTRO C WHERE C.DTINIALT <= :DATA)) "
    "ORDER BY 2, 3"};

// The field label and correction path of the duplicate-organ error, shared by the ORGAO and UOC
// writers so that both report it alike.
const QString kOrgaoDuplicado = QStringLiteral("Código do Órgão");
const QString kCorrigirOrgao = QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão ");

} // namespace

namespace {

// Writes the single record 40 of the identification file; unlike the other writers here, it gives
// no fixed file width.
class IdeWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::none(); }
    void write(WriterContext& ctx) override;
};

void IdeWriter::write(WriterContext& ctx)
{
    // The step is counted before anything is read; this writer sets no progress total of its own.
    ctx.step();
    ctx.beginRecordType(QStringLiteral("40 – Identificação do Município"));
    // Only the current row of kIdentificacao is read: the municipality code, the LOA reference
    // year and the plan's first and last years from the subqueries.
    platform::ClientDataSet& aux = ctx.open(kIdentificacao);
    const QString codmunicipio = col(aux, "CODMUNICIPIO");
    const QString anoreferencialoa = col(aux, "ANOREFERENCIALOA");
    // The empty checks run even when the query returned no row, and a failed check does not keep
    // the line below from being written when a row exists.
    if (app::Empty(codmunicipio))
        ctx.error(QStringLiteral("Código do Municipio"), QStringLiteral("O código do municipio não pode ser vazio"),
                  QStringLiteral("DUDOD > Configurações > Municipio > Campo Municipio"));
    if (app::Empty(anoreferencialoa))
        ctx.error(QStringLiteral("Ano Referência LOA"), QStringLiteral("O ano de referência LOA não pode ser vazio"),
                  QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário"));
    // After the literal come four four-digit numbers (municipality, LOA year, first and last plan
    // year), then the date of the run in an eight-character field.
    if (!aux.isEmpty())
        RecordLine(ctx)
            .literal(QStringLiteral("40"))
            .number(codmunicipio, 4, QStringLiteral("Código do Municipio"))
            .number(anoreferencialoa, 4, QStringLiteral("Ano Referência LOA"))
            .number(col(aux, "ANOINICIALPPA"), 4, QStringLiteral("Ano Inicial PPA"))
            .number(col(aux, "ANOFINALPPA"), 4, QStringLiteral("Ano Final PPA"))
            .field(RecordLine::DSBarra, platform::br::dateToStr(QDate::currentDate()), 8,
                   QStringLiteral("Data de Geração"))
            .write();
}

} // namespace

namespace {

// Writes one record 10 per entity that answers for the exercise: organ code, the manager's CPF and
// the organ type.
class OrgaoWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{23}; }
    void write(WriterContext& ctx) override;
};

void OrgaoWriter::write(WriterContext& ctx)
{
    // The duplicate check looks at the entities before any line is written; the lines below are
    // written whatever it finds.
    if (VerificaOrgaoDuplicado(ctx))
        ctx.error(kOrgaoDuplicado, QStringLiteral("Existe código de órgão Duplicado entre as Entidades."),
                  kCorrigirOrgao);

    ctx.beginRecordType(QStringLiteral("10 – Órgãos"));
    // The exercise goes in as an integer for :ANO, so an entity with no extinction date, or
    // extinct in the exercise or later, is listed, in organ-code order.
    platform::ClientDataSet& aux = ctx.open(kOrgaos, {{QStringLiteral("ANO"), ctx.run().Exerc.toInt()}});
    ctx.setProgressTotal(aux.recordCount());
    while (!aux.eof()) {
        const QString codorgao = col(aux, "CODORGAO");
        const QString cpf = col(aux, "CPFGESTOR");
        // The type written is the one BuscaOrgao returns for the entity, its organ code and the
        // stored type, not the TIPOORGAO column as read.
        const QString tipo = BuscaOrgao(ctx, col(aux, "EMPRESA"), codorgao, col(aux, "TIPOORGAO"));
        // A CPF is refused only when OnlyDigit leaves nothing of it; the line is still written
        // with the CPF as read.
        if (app::OnlyDigit(cpf).isEmpty())
            ctx.error(QStringLiteral("CPF do Gestor"),
                      QStringLiteral("O número do CPF do gestor da entidade ") + col(aux, "NOME") +
                          QStringLiteral(" não pode ser vazio"),
                      QStringLiteral("DUDOD > Configurações > Entidade > Aba Autoridade > Campo CPF "));
        RecordLine(ctx)
            .literal(QStringLiteral("10"))
            .number(codorgao, 2, QStringLiteral("Código do Órgão"))
            .field(RecordLine::CPFSemPontos, cpf, 11, QStringLiteral("CPF do Gestor"))
            .number(tipo, 2, QStringLiteral("Tipo do Órgão"))
            .write();
        // Advancing goes through the context rather than the data set directly, matching the
        // progress total set from recordCount above.
        ctx.next(aux);
    }
}

} // namespace

namespace {

// Writes the single record 10 of the software supplier, built from supplierIdentity() and the
// build information without any query.
class IsiWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{534}; }
    void write(WriterContext& ctx) override;
};

void IsiWriter::write(WriterContext& ctx)
{
    ctx.beginRecordType(QStringLiteral("10 – Arquivo das Informações do Sistema de Informática"));
    ctx.setProgressTotal(1);

    const SupplierIdentity id = supplierIdentity();
    // The unlabelled one-character "2" between the CNPJ and the name is a fixed value; the system
    // version is the digits of GetBuildInfo() placed in a ten-character field.
    RecordLine(ctx)
        .literal(QStringLiteral("10"))
        .text(id.cnpj, 14, QStringLiteral("CNPJ do Fornecedor"))
        .text(QStringLiteral("2"), 1, QString())
        .text(id.nome, 100, QStringLiteral("Nome do Fornecedor"))
        .text(id.endereco, 50, QStringLiteral("Logradouro do Fornecedor"))
        .text(id.bairro, 20, QStringLiteral("Bairro do Fornecedor"))
        .text(id.cidade, 20, QStringLiteral("Cidade do Fornecedor"))
        .text(id.uf, 2, QStringLiteral("UF do Fornecedor"))
        .number(id.cep, 8, QStringLiteral("CEP do Fornecedor"))
        .number(id.telefone, 10, QStringLiteral("Telefone do Fornecedor"))
        .text(id.email, 80, QStringLiteral("E-mail do Fornecedor"))
        .number(id.cpfResponsavel, 11, QStringLiteral("CPF do Responsável"))
        .text(id.nomeResponsavel, 50, QStringLiteral("Nome do Responsável"))
        .text(id.emailResponsavel, 100, QStringLiteral("E-mail do Responsável"))
        .text(id.nomeSistema, 50, QStringLiteral("Nome do Sistema"))
        .text(app::OnlyDigit(app::GetBuildInfo()), 10, QStringLiteral("Versão do Sistema"))
        .write();
    // The single step matches the progress total of one set above and is taken only after the line
    // is written.
    ctx.step();
}

} // namespace

namespace {

// Writes one record 10 per budget unit that holds actions of the plan: organ code, unit code, unit
// name and organ type.
class UocWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{64}; }
    void write(WriterContext& ctx) override;
};

void UocWriter::write(WriterContext& ctx)
{
    if (VerificaOrgaoDuplicado(ctx))
        ctx.error(kOrgaoDuplicado, QStringLiteral("Existe código de órgão Duplicado entre as Entidades."),
                  kCorrigirOrgao);

    ctx.beginRecordType(QStringLiteral("10 – Identificação do Arquivo das Unidades Orçamentárias"));
    // :DATA is 1 January of the exercise from firstOfYear, so only alteration laws whose change
    // starts on or before that day add their units; DISTINCT keeps one row per unit, ordered by
    // organ code then unit code.
    platform::ClientDataSet& aux =
        ctx.open(kUnidades, {{QStringLiteral("DATA"), generation::planning::firstOfYear(ctx.run().Exerc)}});
    ctx.setProgressTotal(aux.recordCount());
    const QString campoUnidade = QStringLiteral("Código da Unidade");
    while (!aux.eof()) {
        const QString codorgao = col(aux, "CODORGAO");
        const QString codunid = col(aux, "CODUNID");
        const QString descunid = col(aux, "DESCUNID");
        if (app::Empty(codunid))
            ctx.error(campoUnidade,
                      QStringLiteral("O código da unidade ") + descunid + QStringLiteral(" não pode ser vazio"),
                      QString());
        // Besides an empty code, a code that reads "00" after AllTrim and StrZero to two places is
        // refused as zero.
        if (app::StrZero(app::AllTrim(codunid), 2) == QStringLiteral("00"))
            ctx.error(campoUnidade, QStringLiteral("O código da unidade não pode ser igual a zero. "),
                      QStringLiteral("Corrigir em Configurações > Unidade Orçamentária. Orgão: ") + codorgao +
                          QStringLiteral(", Unidade: ") + descunid);
        if (app::Empty(descunid))
            ctx.error(QStringLiteral("Nome da Unidade"),
                      QStringLiteral("O nome da unidade ") + codunid + QStringLiteral(" não pode ser vazio"),
                      QString());
        // As in ORGAO, the organ type comes from BuscaOrgao rather than straight from the column.
        const QString tipo = BuscaOrgao(ctx, col(aux, "EMPRESA"), codorgao, col(aux, "TIPOORGAO"));
        // The name is cut to 50 characters before trimming, so spaces left at the cut are dropped;
        // the checks above only report, and the line is still written.
        RecordLine(ctx)
            .literal(QStringLiteral("10"))
            .number(codorgao, 2, QStringLiteral("Código do Órgão"))
            .number(codunid, 2, campoUnidade)
            .text(descunid.left(50).trimmed(), 50, QStringLiteral("Nome da Unidade"))
            .number(tipo, 2, QStringLiteral("Tipo do Órgão"))
            .write();
        ctx.next(aux);
    }
}

} // namespace

// Each factory returns a new writer owned by the caller; the writer classes sit in anonymous
// namespaces and are reached only through these functions.
std::unique_ptr<Writer> ANEXO_I_IDE()
{
    return std::make_unique<IdeWriter>();
}

std::unique_ptr<Writer> ANEXO_I_ORGAO()
{
    return std::make_unique<OrgaoWriter>();
}

std::unique_ptr<Writer> ANEXO_I_ISI()
{
    return std::make_unique<IsiWriter>();
}

std::unique_ptr<Writer> ANEXO_I_UOC()
{
    return std::make_unique<UocWriter>();
}

} // namespace generation::writers
