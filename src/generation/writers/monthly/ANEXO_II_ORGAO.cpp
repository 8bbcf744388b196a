/*
 * Writes the single record of the organ file, joining the run's entity row with the entity's
 * manager. The entity row is looked up by the run's entity code; if there is none, one error is
 * logged and nothing is written. For each entity row, the writer resolves the organ type and
 * checks the CNPJ. It then opens the manager row and logs every empty required column. A record is
 * written only when a manager exists, so a missing manager leaves that entity row without a
 * record.
 */
#include "app/Funcoes.h"
#include "generation/Responsavel.h"
#include "generation/Validadores.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"

// The organ of the monthly return and its manager, the person who holds the
// court's electronic key (ORGAO.TXT).
namespace generation::writers {

namespace {

using namespace generation::layout;

// The values passed to ctx.write in write() follow this field order one for one after the fixed
// "10", so adding or moving a field here means changing that list too.
constexpr auto kRegistro10 =
    recordLayout(413, "10 – Órgão e Gestor Responsável pela Chave Eletrônica",
                 {fixed("10"), digits("Código do Órgão", 2), taxNumber("CPF do Gestor", 11),
                  dateOrZeros("Data Inicio de Mandato"), dateOrZeros("Data Fim de Mandato"), text("Nome do Órgão", 50),
                  digits("Tipo do Órgão", 2), taxNumber("CNPJ da Entidade", 14), text("Nome do Gestor", 50),
                  text("Cargo do Gestor", 50), text("Logradouro Residêncial", 50), text("Bairro Residêncial", 20),
                  text("Cidade Residêncial", 20), text("UF Residêncial", 2), digits("CEP Residêncial", 8),
                  digits("Telefone do Gestor", 10), text("E-mail do Gestor", 100)});

// The aliases TIPOORGAO, DESCORGAO and CNPJ are the names write() reads the row by.
constexpr WriterQuery kEntidade{"entidade",
                                "SELECT EMPRESA, TIPO_TCE AS TIPOORGAO, NOME AS DESCORGAO, CGC AS CNPJ FROM TABEMPRESA "
                                "WHERE EMPRESA = :EMPRESA"};

// The entity's first manager by the registry's key, so that the same person is
// written in every run whatever order the database keeps its rows in.
constexpr WriterQuery kGestor{
    "gestor", "SELECT FIRST 1 CPF, NOME, CARGO, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, "
              "EMAIL, DATA_INICIO, DATA_FIM FROM RESPONSAVEIS WHERE EMPRESA = :EMPRESA AND TIPO_RELAT = 'GESTOR' "
              "ORDER BY CODIGO"};

// A required column of the manager's row: its field in the log and the start
// of its description.
struct ManagerCheck
{
    // Column of the manager row that must not be empty.
    const char* column;
    // Field name the log shows for that column.
    const char* field;
    const char* description;
};
// Checked in this order; each empty column logs its own error, and the record is still written.
const ManagerCheck kManagerChecks[] = {
    {"ENDERECO", "Logradouro Residêncial", "O Logradouro Residêncial do GESTOR esta sem preenchimento."},
    {"BAIRRO", "Bairro Residêncial", "O Bairro Residêncial do GESTOR esta sem preenchimento."},
    {"CEP", "CEP Residêncial", "O CEP Residêncial do GESTOR esta sem preenchimento."},
    {"MUNICIPIO", "Cidade Residêncial", "A Cidade Residêncial do GESTOR esta sem preenchimento."},
    {"ESTADO", "UF Residêncial", "O Estado Residêncial do GESTOR esta sem preenchimento."},
    {"CPF", "CPF do Gestor", "O CPF do GESTOR esta sem preenchimento."},
    {"CARGO", "Cargo do Gestor", "O Cargo do GESTOR esta sem preenchimento."},
    {"DATA_INICIO", "Data Inicio de Mandato", "A Data Inicio de Mandato do GESTOR esta sem preenchimento."},
    {"DATA_FIM", "Data Fim de Mandato", "A Data Fim de Mandato do GESTOR esta sem preenchimento."},
};

class OrgaoWriter final : public Writer
{
public:
    // Record 10 is the only record, so it sets the file's width.
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        const SqlParams entity = {{QStringLiteral("EMPRESA"), run.entity}};
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kEntidade, entity);
        // No entity row: one error pointing to the entity registration, and the file gets no
        // record.
        if (rows.isEmpty()) {
            ctx.error(QStringLiteral("Orgão da Entidade"),
                      QStringLiteral("Não existe cadastro de Orgão da entidade ") + run.CodENTIDADE,
                      menu::EntidadeCadastro);
            return;
        }
        // Suffix added to every manager error; with CodENTIDADE "3" and organ "01" it reads "
        // Empresa/Orgão: 3/01".
        const QString empresaOrgao = QStringLiteral(" Empresa/Orgão: ") + run.CodENTIDADE + u'/' + run.organ;
        while (!rows.eof()) {
            auto col = [&rows](const char* name) -> const platform::Field& {
                return rows.fieldByName(QString::fromLatin1(name));
            };
            // The type comes from BuscaOrgao with the row's EMPRESA, the run's organ and the
            // registered TIPO_TCE, and fills the record's organ type field.
            const QString tipoOrgao =
                BuscaOrgao(ctx, col("EMPRESA").asString(), run.organ, col("TIPOORGAO").asString());
            // An empty CNPJ is logged but does not stop the record from being written.
            if (app::Empty(col("CNPJ").asString()))
                ctx.error(QStringLiteral("CNPJ da Entidade"),
                          QStringLiteral("O número do CNPJ da entidade ") + col("DESCORGAO").asString() +
                              QStringLiteral(" não pode ser vazio"),
                          menu::EntidadeCnpj);
            // Reopened for each entity row with the same EMPRESA parameter, so every row gets the
            // same first manager.
            platform::ClientDataSet& gestor = ctx.open(kGestor, entity);
            if (gestor.isEmpty()) {
                ctx.error(QStringLiteral("Responsaveis"),
                          QStringLiteral("Nenhum Responsavel Gestor foi cadastrado.") + empresaOrgao,
                          menu::ConfiguracoesResponsaveis);
            } else {
                auto g = [&gestor](const char* name) -> const platform::Field& {
                    return gestor.fieldByName(QString::fromLatin1(name));
                };
                // Errors only; an empty column still reaches the record as whatever the field
                // holds.
                for (const ManagerCheck& check : kManagerChecks)
                    if (app::Empty(g(check.column).asString()))
                        ctx.error(QString::fromUtf8(check.field), QString::fromUtf8(check.description) + empresaOrgao,
                                  menu::ResponsaveisGestor);
                // The mandate's own dates never reach the file: a filled one
                // stands for the reference month's first or last day.
                const QDate inicio = g("DATA_INICIO").isNull() ? QDate() : run.monthStart;
                const QDate fim = g("DATA_FIM").isNull() ? QDate() : run.monthEnd;
                // The address is the street joined with its number, and the CEP and phone, built
                // from DDD and number, pass through the responsavel helpers before reaching the
                // layout.
                ctx.write(kRegistro10,
                          {run.organ, g("CPF"), inicio, fim, col("DESCORGAO"), tipoOrgao, col("CNPJ"), g("NOME"),
                           g("CARGO"), responsavel::endereco(g("ENDERECO").asString(), g("NUMERO").asString()),
                           g("BAIRRO"), g("MUNICIPIO"), g("ESTADO"), responsavel::cep(g("CEP").asString()),
                           responsavel::telefone(g("DDDFONE").asString(), g("FONE").asString()), g("EMAIL")});
            }
            // Advances the entity rows; without it the loop would never reach eof.
            ctx.next(rows);
        }
    }
};

} // namespace

// Factory that hands the organ writer to the caller as a Writer it owns.
std::unique_ptr<Writer> ANEXO_II_ORGAO()
{
    return std::make_unique<OrgaoWriter>();
}

} // namespace generation::writers
