#pragma once

#include "app/ReportServices.h"
#include "platform/Messages.h"
#include "statements/Condicoes.h"

#include <QDate>
#include <QString>
#include <optional>

// The print context: what the statements hub hands every statement it prints
// (the entity scope, the reference period, the signature flags and the hub's
// choices that some statements read). It replaces the hub window that the
// statements used to reach for: a statement is given its context and never
// sees a widget.
namespace statements {

// The hub's tabs, in order.
enum class Aba
{
    Anexos = 0,     // "Anexos (I.N. 35/2011)"
    Balancetes = 1, // "Balancetes Mensais"
    LrfSimples = 2, // "LRF - Simples"
};

// `RgEntidade`: item 0 "Consolidado", 1 "Entidade", 2 "Grupo".
enum class OpcaoEntidade
{
    Consolidado = 0,
    Entidade = 1,
    Grupo = 2,
};

// What the hub's controls hold when "Imprimir" is pressed, read once.
struct EntradaImpressao
{
    Aba aba = Aba::Anexos;
    // The ticked item of the tab's list; -1 when none.
    int item = -1;
    // `EdtMes`: its item index (month or bimester less one) and its text
    // ("03 - MARÇO", "3º Bimestre").
    int mesIndex = 0;
    QString mesTexto;
    OpcaoEntidade opcao = OpcaoEntidade::Consolidado;
    QString empresa;             // `EdtEmpresa` as typed
    QString grupo;               // `EdtGrupo` as typed
    QString nomeGrupo;           // `NomeGrupo`
    bool checkData = false;      // `CheckData`
    bool checkUltimaData = true; // `CheckUltimaData`
    QString vinGrupo;            // `EdVingrupo`
    QString vinCodigo;           // `EdVinCodigo`
    QString nomeVinGrupo;        // `LGRUPO`: the typed group's name
    QString nomeVinCodigo;       // `LCODIGO`: the typed code's name
    // `DM.ExercicioAtual`, the year of the accounting product's INI file.
    QString exercicio;
    // Today, for the signature date when `CheckUltimaData` is unticked.
    QDate hoje;
};

struct ContextoImpressao
{
    // The entity number without leading zeros for the "Entidade" option; "0"
    // for the consolidated and group options.
    QString CodEMP = QStringLiteral("0");
    // Group option only: the members, as bound values.
    app::ListaEntidades CodEMPRESAS;
    // "01" to "12"; empty on "LRF - Simples".
    QString MesATU;
    // "01.03.2016" and "31.03.2016"; empty on "LRF - Simples".
    QString DataIni;
    QString DataFim;
    // The same dates as dates (invalid on "LRF - Simples").
    QDate dataIni;
    QDate dataFim;
    // "31 de Marco de 2016": the date line above the signatures.
    QString vsDataAssinatura;
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;

    // The hub's choices that statements read, as the hub held them.
    Aba aba = Aba::Anexos;
    int item = -1;
    int mesIndex = 0;
    QString EdtMes;
    OpcaoEntidade RgEntidade = OpcaoEntidade::Consolidado;
    QString EdtEmpresa;
    QString EdtGrupo;
    QString NomeGrupo;
    bool CheckData = false;
    QString EdVingrupo;
    QString EdVinCodigo;
    QString LGRUPO;
    QString LCODIGO;
    QString exercicio;

    // The month (1 to 12) or bimester (1 to 6) the hub gives a statement.
    int tag() const { return mesIndex + 1; }

    // `RETORNA_FILTRO`: the resource-link condition on the table alias, with
    // bound values: " AND X.VINGRUPO = :VINGRUPO" when a group is typed, then
    // " AND X.VINCODIGO = :VINCODIGO" when a code is typed; empty with neither.
    Condicao RETORNA_FILTRO(const QString& alias) const;
};

// How the hub's signature check came out for the entity.
struct Assinaturas
{
    enum class Situacao
    {
        Definidas,      // the entity has a signature row
        DefinirAgora,   // none, and the user chose to define them now
        SemAssinaturas, // none, and the user chose to print without them
    };
    Situacao situacao = Situacao::SemAssinaturas;
    bool esquerda = false;
    bool centro = false;
    bool direita = false;
};

// The data the preparation reads: the data module in the program, fakes in tests.
class ServicosContexto
{
public:
    virtual ~ServicosContexto() = default;
    // `ACHA_GRUPO`: the group's members (a text that is not a whole number
    // throws platform::ConversionError, shown as the invalid-number message).
    virtual app::ListaEntidades membrosGrupo(const QString& grupo) = 0;
    // `TDM.VerificaAssinatura` and the flags of the entity's row.
    virtual Assinaturas assinaturas(const QString& codEmp) = 0;
};

// The data module's services: ACHA_GRUPO, VerificaAssinatura (whose question
// goes to DM's prompter) and the flags of DM.CdsAssinatura's current row.
class ServicosDM : public ServicosContexto
{
public:
    app::ListaEntidades membrosGrupo(const QString& grupo) override;
    Assinaturas assinaturas(const QString& codEmp) override;
};

struct PreparacaoImpressao
{
    enum class Resultado
    {
        Pronto,             // print with `contexto`
        Recusado,           // show `recusa`, print nothing
        DefinirAssinaturas, // open the signatures dialog, print nothing
    };
    Resultado resultado = Resultado::Recusado;
    ContextoImpressao contexto;
    platform::MessageRequest recusa;
};

// Steps 1 to 6 of "Imprimir": entity or group (with their refusals), period,
// signatures and the signature date. Shows nothing itself.
PreparacaoImpressao preparaImpressao(const EntradaImpressao& entrada, ServicosContexto& servicos);

// The entity choice of the hub's dialogs (the Financeiro and the budget
// follow-up), read from their filter.
struct EscolhaEntidade
{
    // "Entidade": the number typed, whole, which also heads the print.
    std::optional<int> empresa;
    // "Grupo": the members (empty for a group without any: every entity).
    app::ListaEntidades membros;
};
// "Entidade" with nothing typed: the warning `semEmpresa` and std::nullopt; a
// text that is not a number throws platform::ConversionError. "Grupo" with
// nothing typed: the warning `semGrupo` and std::nullopt, or, when
// `semGrupo` is empty, every entity; a group without members: the
// information "Nenhuma Empresa foi Encontrada Nesse Grupo("Consolidado") !"
// and every entity. Boxes titled "Atenção".
std::optional<EscolhaEntidade> escolheEntidade(OpcaoEntidade opcao, const QString& empresa, const QString& grupo,
                                               ServicosContexto& servicos, platform::Prompter& prompter,
                                               const QString& semEmpresa, const QString& semGrupo = {});

// The period line of the month statements: "MÊS/ANO: " + the month item from its
// fifth character, upper-cased, + " DE " + the year ("MÊS/ANO:  MARÇO DE 2016").
QString periodoMes(const ContextoImpressao& contexto);
// The fiscal-responsibility sheets': "Bimestre/ANO: 1º BIMESTRE DE 2016".
QString periodoBimestre(const ContextoImpressao& contexto);

// The month items of `EdtMes` and the bimester items of "LRF - Simples".
const QStringList& itensMes();
const QStringList& itensBimestre();

} // namespace statements
