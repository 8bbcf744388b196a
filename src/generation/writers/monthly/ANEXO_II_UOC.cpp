/*
 * Writes the return's budget unit and its responsible persons, checking the registry as it goes.
 * write reads the unit row of the run's entity, which the query yields only when the entity holds
 * plan actions; without one it reports an error and writes nothing. For each unit row it checks
 * the unit code and name and writes record 10. It then walks the responsible persons in query
 * order and hands each to writePerson. writePerson reports that person's gaps, through
 * checkMandate and, for the accountant and legal sector, checkRegistration, and writes the record
 * of the person's role. The four role flags and the last duplicate key are reset per unit and set
 * by writePerson, so the missing-role errors at the end of a unit rely on every person having been
 * passed first.
 */
#include "app/Funcoes.h"
#include "components/EChkCPF.h"
#include "generation/Responsavel.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"

// The budget unit of the monthly return (record 10) and the people who answer
// for it, each in the record of their role: manager or spending officer (11),
// accountant (12), internal control (13) and legal sector (14) (UOC + MesAno).
// Every gap in the registry of responsible persons is an error naming the menu
// where the user completes it; the records are written with what there is.
namespace generation::writers {

namespace {

using namespace generation::layout;

// The consolidation number is the registry's COD_TCE, or '00' when that is null, passed through
// app::StrZero with width 2.
constexpr auto kRegistro10 =
    recordLayout(390, "10 – Arquivo das Unidades Orçamentárias",
                 {fixed("10"), digits("Código do Órgão", 2), digits("Código da Unidade", 2),
                  text("Nome da Unidade", 50), text("Número de Consolidação", 2), blanks(326)});

// Records 11 to 14 begin with the record type, organ, unit and the person's
// CPF, and carry the reference month's first and last days as the period:
// the mandate's own dates are only checked for presence.
constexpr auto kRegistro11 = recordLayout(
    390, "11 – Ordenador de Despesa / Gestor",
    {fixed("11"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), taxNumber("CPF", 11),
     date("Data Inicio do Periodo"), digits("Tipo de Ordenador", 1), date("Data Fim do Periodo"), text("Nome", 50),
     text("Cargo", 50), text("Endereço", 50), text("Bairro", 20), text("Municipio", 20), text("Estado", 2),
     digits("CEP", 8), digits("Telefone", 10), text("E-Mail", 80), fixed("06"), blanks(58)});

// Record 12 carries the full CRC text, the situation code from responsavel::CodProv, and the
// contracted firm's CNPJ and name as the registry holds them.
constexpr auto kRegistro12 = recordLayout(390, "12 – Contador",
                                          {fixed("12"),
                                           digits("Código do Órgão", 2),
                                           digits("Código da Unidade", 2),
                                           taxNumber("CPF", 11),
                                           date("Data Inicio do Periodo"),
                                           date("Data Fim do Periodo"),
                                           text("Nome", 50),
                                           text("Numero do CRC", 11),
                                           text("UF do CRC", 2),
                                           text("Situação do Cargo", 2),
                                           taxNumber("CNPJ da Empresa Terceirizada", 14),
                                           text("Razão Social da Empresa Terceirizada", 80),
                                           text("Endereço", 50),
                                           text("Bairro", 20),
                                           text("Municipio", 20),
                                           text("Estado", 2),
                                           digits("CEP", 8),
                                           digits("Telefone", 10),
                                           text("E-Mail", 80),
                                           fixed("06")});

// Record 13 has no registration, situation or firm fields, only the period, identity and contact
// data.
constexpr auto kRegistro13 =
    recordLayout(390, "13 – Controle Interno",
                 {fixed("13"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), taxNumber("CPF", 11),
                  date("Data Inicio do Periodo"), date("Data Fim do Periodo"), text("Nome", 50), text("Endereço", 50),
                  text("Bairro", 20), text("Municipio", 20), text("Estado", 2), digits("CEP", 8),
                  digits("Telefone", 10), text("E-Mail", 80), fixed("06"), blanks(109)});

// Record 14 holds the CRC as eight digits, the value checkRegistration cuts and checks, and has no
// fixed "06" field, unlike records 11 to 13.
constexpr auto kRegistro14 = recordLayout(390, "14 – Setor Jurídico",
                                          {fixed("14"),
                                           digits("Código do Órgão", 2),
                                           digits("Código da Unidade", 2),
                                           taxNumber("CPF", 11),
                                           date("Data Inicio do Periodo"),
                                           date("Data Fim do Periodo"),
                                           text("Nome", 50),
                                           digits("Numero do CRC", 8),
                                           text("UF do CRC", 2),
                                           text("Situação do Cargo", 2),
                                           taxNumber("CNPJ da Empresa Terceirizada", 14),
                                           text("Razão Social da Empresa Terceirizada", 80),
                                           text("Endereço", 50),
                                           text("Bairro", 20),
                                           text("Municipio", 20),
                                           text("Estado", 2),
                                           digits("CEP", 8),
                                           digits("Telefone", 10),
                                           text("E-Mail", 80),
                                           blanks(5)});

// The entity as a budget unit when it holds actions of the plan in force: of
// the plan as passed, or included by an alteration law in force on 1 January.
// The first such action found is enough (index of the actions by entity and
// kind): the plan grows with the municipality, the entity's row does not.
constexpr WriterQuery kUnidade{
    "unidade", "SELECT B.EMPRESA, B.NOME AS DESCUNID, COALESCE(B.COD_TCE, '00') AS NUMCONSOLIDACAO "
               "FROM TABEMPRESA B WHERE B.EMPRESA = :EMPRESA "
               "AND (EXISTS (SELECT 1 FROM PPA_ACOES A WHERE A.EMPRESA = B.EMPRESA AND A.TIPO_LANC = 'NV') "
               "OR EXISTS (SELECT 1 FROM PPA_ACOES A WHERE A.EMPRESA = B.EMPRESA AND A.TIPO_LANC = 'IN' "
               "AND A.CODLEI IN (SELECT C.CODLEI FROM PPA_CADASTRO C WHERE C.DTINIALT <= :DATA)))"};

// The entity's responsible persons in the order of their records, by role
// and start of mandate; the registry's key orders two people of one role who
// started on the same day.
constexpr WriterQuery kResponsaveis{
    "responsaveis",
    "SELECT CASE WHEN R.TIPO_RELAT IN ('GESTOR', 'ORDENADOR') THEN '11' WHEN R.TIPO_RELAT = 'CONTADOR' THEN '12' "
    "WHEN R.TIPO_RELAT = 'CONTROLE INTERNO' THEN '13' WHEN R.TIPO_RELAT = 'SETOR JURIDICO' THEN '14' ELSE '0' END "
    "AS ORDEMREG, R.CODIGO, R.TIPO_RELAT, R.CPF, R.NOME, R.CARGO, R.EMAIL, R.ENDERECO, R.NUMERO, R.BAIRRO, "
    "R.MUNICIPIO, R.ESTADO, R.CEP, R.DDDFONE, R.FONE, R.DATA_INICIO, R.DATA_FIM, R.PROVIMENTO, R.CRC, R.UF_CRC, "
    "R.CNPJ_EMPRESA_TERC, R.RAZAO_EMPRESA_TERC "
    "FROM RESPONSAVEIS R "
    "WHERE R.EMPRESA = :EMPRESA AND R.TIPO_RELAT IN ('CONTADOR', 'GESTOR', 'ORDENADOR', 'CONTROLE INTERNO', "
    "'SETOR JURIDICO') "
    "ORDER BY 1, R.TIPO_RELAT, R.DATA_INICIO, R.CODIGO"};

// Start of every menu path in the persons' errors; the role or the role's path name is appended.
const QString kProcurePor = menu::ResponsaveisProcurePor;
// Appended to a person's error text, followed by the empresa/CODIGO key that identifies the row.
const QString kEmpresaResponsavel = QStringLiteral(" Código da Empresa/Responsável: ");

// The registry's text columns a person must have filled: column, field in
// the log, how the description names it, and the end of the menu path.
struct PersonCheck
{
    const char* column;
    const char* field;
    const char* name;
    const char* path;
};
// Each entry gives one error when its column is empty. NUMERO is named "Nº do Endereço" in the log
// but "Numero do Endereço" in the path.
const PersonCheck kPersonChecks[] = {
    {"EMAIL", "E-Mail", "E-Mail", "E-Mail"},
    {"ENDERECO", "Endereço", "Endereço", "Endereço"},
    {"NUMERO", "Nº do Endereço", "Nº do Endereço", "Numero do Endereço"},
    {"BAIRRO", "Bairro", "Bairro", "Bairro"},
    {"MUNICIPIO", "Municipio", "Municipio", "Municipio"},
    {"ESTADO", "Estado", "Estado", "Estado do Municipio"},
};

// How each role names itself in its mandate check (description and path).
struct Mandate
{
    const char* description;
    const char* path;
};
// One per role checked by checkMandate; GESTOR and ORDENADOR share the first.
const Mandate kMandateGestor{"do GESTOR ou ORDENADOR de Despesa", "Gestor ou Ordenador"};
const Mandate kMandateContador{"do Contador", "Contador"};
const Mandate kMandateControle{"do Controle Interno", "Controle Interno"};
const Mandate kMandateJuridico{"do Setor Juridico", "Setor Juridico"};

// The accountant and the legal sector share the checks of their professional
// registration and of their office's situation: how the messages name the
// role, how the contracted firm's message names it, and the menu path's name.
struct Registration
{
    const char* role;
    const char* firmRole;
    const char* firmPath;
    bool legal; // the legal sector's registration: its first eight characters, digits only
};
// Only the legal sector's CRC is cut to eight characters and required to be digits.
const Registration kRegistrationContador{"CONTADOR", "contador", "Contador", false};
const Registration kRegistrationJuridico{"SETOR JURIDICO", "Setor Juridico", "Setor Juridico", true};

class UocWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }
    void write(WriterContext& ctx) override;

private:
    // One responsible person's checks and record.
    void writePerson(WriterContext& ctx, const platform::ClientDataSet& p, const QString& empresa);
    void checkMandate(WriterContext& ctx, const platform::ClientDataSet& p, const Mandate& role, const QString& key);
    void checkRegistration(WriterContext& ctx, const platform::ClientDataSet& p, const Registration& role,
                           const QString& codProv, const QString& key);

    // Each flag is set when a person of that role is written; write reports every flag still false
    // after the unit's people.
    bool m_gestor = false;
    bool m_contador = false;
    bool m_controle = false;
    bool m_juridico = false;
    // Role plus start date of the last row not taken as a duplicate; cleared per unit.
    QString m_lastKey;
};

// The current row's value of a Latin-1-named column, as a string.
QString col(const platform::ClientDataSet& rows, const char* name)
{
    return rows.fieldByName(QString::fromLatin1(name)).asString();
}

void UocWriter::write(WriterContext& ctx)
{
    const RunContext& run = ctx.run();
    // A single progress step stands for the whole file and is taken before any query runs.
    ctx.setProgressTotal(1);
    ctx.step();
    // The DATA parameter is 1 January of the exercise, the day by which an alteration law must be
    // in force for its included actions to count.
    platform::ClientDataSet& units =
        ctx.open(kRegistro10, kUnidade,
                 {{QStringLiteral("EMPRESA"), run.entity}, {QStringLiteral("DATA"), QDate(run.exercise, 1, 1)}});
    // No unit with plan actions gives one error and returns before record 10, so the people are
    // not read.
    if (units.isEmpty()) {
        ctx.error(QStringLiteral("Unidades Orçamentárias"),
                  QStringLiteral("Nenhuma Unidade orçamentária foi Encontrada com cadastro de PPA/LDO. "),
                  menu::PpaLdoProgramas);
        return;
    }
    // Every unit row is the run's entity: its people are read once.
    platform::ClientDataSet* people = nullptr;
    while (!units.eof()) {
        const QString empresa = col(units, "EMPRESA");
        const QString descUnid = col(units, "DESCUNID");
        // Compares the run's unit code, not a column of the row; the error's path ends with the
        // organ code.
        if (app::StrZero(app::AllTrim(run.unit), 2) == QStringLiteral("00"))
            ctx.error(QStringLiteral("Código da Unidade"),
                      QStringLiteral("O código da unidade não pode ser igual a zero. "),
                      menu::UnidadeOrcamentaria.toString() + run.organ);
        if (app::Empty(descUnid))
            ctx.error(QStringLiteral("Nome da Unidade"),
                      QStringLiteral("O nome da unidade ") + run.unit + QStringLiteral(" não pode ser vazio"),
                      QString());
        // Record 10 is written even when the name check above has failed.
        ctx.write(kRegistro10, {run.organ, run.unit, descUnid, app::StrZero(col(units, "NUMCONSOLIDACAO"), 2)});

        // Reset before each unit, so its missing-role errors reflect only its own pass over the
        // people.
        m_gestor = m_contador = m_controle = m_juridico = false;
        m_lastKey.clear();
        // The people query is opened for the first unit; later units rewind the same dataset with
        // first() instead of opening it again.
        if (!people)
            people = &ctx.open(kResponsaveis, {{QStringLiteral("EMPRESA"), run.entity}});
        else
            people->first();
        // With no person at all, this is the only error; the four missing-role errors are not
        // given.
        if (people->isEmpty()) {
            ctx.error(QStringLiteral("Responsaveis"),
                      QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: ") + empresa, menu::Responsaveis);
        } else {
            // Rows arrive ordered by record number, role, start date and code, so records 11 to 14
            // follow that order and same-role rows sit together.
            for (; !people->eof(); people->next())
                writePerson(ctx, *people, empresa);
            if (!m_gestor)
                ctx.error(QStringLiteral("Ordenador/Gestor"),
                          QStringLiteral("Responsavel Ordenador/Gestor não foi cadastrado. Empresa: ") + empresa,
                          menu::Responsaveis);
            if (!m_contador)
                ctx.error(QStringLiteral("Contador"),
                          QStringLiteral("Responsavel Contador não foi cadastrado.Empresa: ") + empresa,
                          menu::Responsaveis);
            if (!m_controle)
                ctx.error(QStringLiteral("Controle Interno"),
                          QStringLiteral("Responsavel Controle Interno não foi cadastrado.Empresa: ") + empresa,
                          menu::Responsaveis);
            if (!m_juridico)
                ctx.error(QStringLiteral("Setor Juridico"),
                          QStringLiteral("Responsavel Setor Juridico não foi cadastrado.Empresa: ") + empresa,
                          menu::Responsaveis);
        }
        ctx.next(units);
    }
}

void UocWriter::writePerson(WriterContext& ctx, const platform::ClientDataSet& p, const QString& empresa)
{
    const RunContext& run = ctx.run();
    const QString tipo = col(p, "TIPO_RELAT");
    // Identifies the row in messages as empresa/CODIGO.
    const QString key = empresa + u'/' + col(p, "CODIGO");
    const QString procure = kProcurePor + tipo;
    // Converted once and shared by checkRegistration and by records 12 and 14.
    const QString codProv = responsavel::CodProv(col(p, "PROVIMENTO"));

    // Two people of one role who started on the same day: the second is a duplicate.
    const QString duplicateKey = tipo + col(p, "DATA_INICIO");
    // Relies on the query sorting by role and then start date, which puts same-day rows of one
    // role next to each other. Example: two CONTADOR rows starting on one day give an error on the
    // second, and a third on that day gives another.
    if (duplicateKey == m_lastKey)
        ctx.error(QStringLiteral("Registro Duplicado"),
                  QStringLiteral("Existe mais de 1 ") + tipo + QStringLiteral(" cadastrado. Empresa: ") + empresa,
                  procure + u'.');
    else
        m_lastKey = duplicateKey;

    const QString cpf = col(p, "CPF");
    // An empty CPF and an invalid one are separate errors, and at most one of them is given per
    // person.
    if (app::Empty(cpf))
        ctx.error(QStringLiteral("CPF"),
                  QStringLiteral("CPF do ") + tipo + QStringLiteral(" esta sem preenchimento.") + kEmpresaResponsavel +
                      key,
                  procure + QStringLiteral(" > CPF."));
    else if (!components::TEvCheckCPF::IsValid(cpf))
        ctx.error(QStringLiteral("CPF"),
                  QStringLiteral("CPF do ") + tipo + QStringLiteral(" esta inválido.") + kEmpresaResponsavel + key,
                  procure + QStringLiteral(" > CPF."));
    // Applied to every role alike, before the role's own checks.
    for (const PersonCheck& check : kPersonChecks)
        if (app::Empty(col(p, check.column)))
            ctx.error(QString::fromUtf8(check.field),
                      QString::fromUtf8(check.name) + QStringLiteral(" do ") + tipo +
                          QStringLiteral(" esta sem preenchimento.") + kEmpresaResponsavel + key,
                      procure + QStringLiteral(" > ") + QString::fromUtf8(check.path) + u'.');

    // Address, postal code and phone are built by responsavel helpers from their raw columns and
    // go into every role's record in that form.
    const QString endereco = responsavel::endereco(col(p, "ENDERECO"), col(p, "NUMERO"));
    const QString cep = responsavel::cep(col(p, "CEP"));
    const QString fone = responsavel::telefone(col(p, "DDDFONE"), col(p, "FONE"));
    // Gives the field itself by name, where col gives its string, for values passed to the record
    // as they are.
    auto f = [&p](const char* name) -> const platform::Field& { return p.fieldByName(QString::fromLatin1(name)); };

    // A substring test on the literal; since the query admits only five roles, only GESTOR and
    // ORDENADOR match it.
    if (QStringLiteral("GESTOR,ORDENADOR").contains(tipo)) {
        checkMandate(ctx, p, kMandateGestor, key);
        // Record 11 alone carries the kind of officer, from responsavel::CodOrd applied to the
        // role.
        ctx.write(kRegistro11,
                  {run.organ, run.unit, cpf, run.monthStart, responsavel::CodOrd(tipo), run.monthEnd, f("NOME"),
                   f("CARGO"), endereco, f("BAIRRO"), f("MUNICIPIO"), f("ESTADO"), cep, fone, f("EMAIL")});
        m_gestor = true;
    } else if (tipo == QStringLiteral("CONTADOR")) {
        checkMandate(ctx, p, kMandateContador, key);
        checkRegistration(ctx, p, kRegistrationContador, codProv, key);
        // The CRC goes in uncut here, unlike record 14's.
        ctx.write(kRegistro12, {run.organ, run.unit, cpf, run.monthStart, run.monthEnd, f("NOME"), f("CRC"),
                                f("UF_CRC"), codProv, f("CNPJ_EMPRESA_TERC"), f("RAZAO_EMPRESA_TERC"), endereco,
                                f("BAIRRO"), f("MUNICIPIO"), f("ESTADO"), cep, fone, f("EMAIL")});
        m_contador = true;
    } else if (tipo == QStringLiteral("CONTROLE INTERNO")) {
        checkMandate(ctx, p, kMandateControle, key);
        ctx.write(kRegistro13, {run.organ, run.unit, cpf, run.monthStart, run.monthEnd, f("NOME"), endereco,
                                f("BAIRRO"), f("MUNICIPIO"), f("ESTADO"), cep, fone, f("EMAIL")});
        m_controle = true;
    } else if (tipo == QStringLiteral("SETOR JURIDICO")) {
        checkMandate(ctx, p, kMandateJuridico, key);
        checkRegistration(ctx, p, kRegistrationJuridico, codProv, key);
        // The CRC is cut to eight characters as in checkRegistration, so the written value is the
        // one checked.
        ctx.write(kRegistro14,
                  {run.organ, run.unit, cpf, run.monthStart, run.monthEnd, f("NOME"), col(p, "CRC").left(8),
                   f("UF_CRC"), codProv, f("CNPJ_EMPRESA_TERC"), f("RAZAO_EMPRESA_TERC"), endereco, f("BAIRRO"),
                   f("MUNICIPIO"), f("ESTADO"), cep, fone, f("EMAIL")});
        m_juridico = true;
    }
}

void UocWriter::checkMandate(WriterContext& ctx, const platform::ClientDataSet& p, const Mandate& role,
                             const QString& key)
{
    // Either date empty gives one error, named with the role's description and path from Mandate.
    if (app::Empty(col(p, "DATA_INICIO")) || app::Empty(col(p, "DATA_FIM")))
        ctx.error(QStringLiteral("Data Inicio/Fim de Mandato"),
                  QStringLiteral("A Data Inicio ou Fim de Mandato ") + QString::fromUtf8(role.description) +
                      QStringLiteral(" esta sem preenchimento.") + kEmpresaResponsavel + key,
                  kProcurePor + QString::fromUtf8(role.path) +
                      QStringLiteral(" > Campo Data Inicio ou Fim de Mandato."));
}

void UocWriter::checkRegistration(WriterContext& ctx, const platform::ClientDataSet& p, const Registration& role,
                                  const QString& codProv, const QString& key)
{
    const QString upper = QString::fromUtf8(role.role);
    const QString procure = kProcurePor + upper;
    const bool legal = role.legal;
    // For the legal sector only the first eight characters are checked, matching what record 14
    // writes.
    const QString crc = legal ? col(p, "CRC").left(8) : col(p, "CRC");
    if (app::Empty(crc)) {
        ctx.error(QStringLiteral("Numero do CRC"),
                  QStringLiteral("Numero do CRC do ") + upper + QStringLiteral(" esta sem preenchimento.") +
                      kEmpresaResponsavel + key,
                  procure + QStringLiteral(" > Numero do CRC."));
    } else if (legal && app::OnlyDigit(crc) != crc) {
        // Reached only for the legal sector, with a non-empty CRC that app::OnlyDigit changes.
        ctx.error(QStringLiteral("Numero do CRC"),
                  QStringLiteral("Numero do CRC do ") + upper +
                      QStringLiteral(" com caracteres inválidos (Necessário somente Numeros).") + kEmpresaResponsavel +
                      key,
                  procure + QStringLiteral(" > Numero do CRC."));
    }
    if (app::Empty(col(p, "UF_CRC")))
        ctx.error(QStringLiteral("UF do CRC"),
                  QStringLiteral("UF do CRC do ") + upper + QStringLiteral(" esta sem preenchimento.") +
                      kEmpresaResponsavel + key,
                  procure + QStringLiteral(" > UF do CRC."));
    // An empty code from responsavel::CodProv means the registry's PROVIMENTO gave no situation
    // code.
    if (codProv.isEmpty())
        ctx.error(QStringLiteral("Situação do Cargo"),
                  QStringLiteral("Situação do Cargo do ") + upper + QStringLiteral(" esta sem preenchimento.") +
                      kEmpresaResponsavel + key,
                  procure + QStringLiteral(" > Situação do Cargo."));
    // Code "04" makes the contracted firm's CNPJ required; with any other code it is not checked.
    if (codProv == QStringLiteral("04") && app::Empty(col(p, "CNPJ_EMPRESA_TERC")))
        ctx.error(QStringLiteral("CNPJ da Empresa Terceirizada"),
                  QStringLiteral("CNPJ da empresa terceirizada do ") + QString::fromUtf8(role.firmRole) +
                      QStringLiteral(" com preenchimento obrigatório.") + kEmpresaResponsavel + key,
                  kProcurePor + QString::fromUtf8(role.firmPath) +
                      QStringLiteral(" > Campo CNPJ da Empresa Terceirizada."));
}

} // namespace

std::unique_ptr<Writer> ANEXO_II_UOC()
{
    return std::make_unique<UocWriter>();
}

} // namespace generation::writers
