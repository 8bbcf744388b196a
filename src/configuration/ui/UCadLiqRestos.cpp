/*
 * Declares the registry window for settlements of processed remainders, whose rows come from the
 * window's own dataset CdsCadLiqRestos, filled by a SELECT over TCEQV_LIQRESTOS rather than taken
 * from the data module. declaracao sets the grid columns, an entity lookup, three integer edits
 * for the commitment, payment order and settlement numbers, a date and a decimal value, and the
 * constructor passes it to RegistryWindow.
 */
#include "configuration/ui/UCadLiqRestos.h"

namespace configuration::ui {

namespace {

// Every integer edit made here is ten wide and leaves navegacao at CampoRegistro's default, unlike
// the field helpers of the other windows, which set it to false.
app::CampoRegistro inteiro(const char* campo, const char* nome, const char* rotulo)
{
    app::CampoRegistro c;
    c.campo = QString::fromLatin1(campo);
    c.nome = QString::fromLatin1(nome);
    c.rotulo = QString::fromUtf8(rotulo);
    c.tipo = app::TipoCampo::Inteiro;
    c.largura = 10;
    return c;
}

} // namespace

app::DeclaracaoRegistro TFrmCadLiqRestos::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmCadLiqRestos");
    d.titulo = QStringLiteral("Configuração de Liquidação de Restos a Pagar Processados");
    d.nomeDataSet = QStringLiteral("CdsCadLiqRestos");
    d.sql = QStringLiteral("SELECT * FROM TCEQV_LIQRESTOS");
    d.tabela = QStringLiteral("TCEQV_LIQRESTOS");
    // A row is identified by entity, commitment, order and settlement number, so one payment order
    // may hold several settlements.
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("NUMEMP"), QStringLiteral("NUMOP"),
               QStringLiteral("NUMLIQ")};
    d.paleta = app::Paleta::SoSelecionada;
    // The grid shows the settled value with thousands grouping and two decimals.
    app::ColunaGrade valor = app::coluna(QStringLiteral("VALORLIQ"));
    valor.formato = QStringLiteral("#,##0.00");
    d.colunas = {app::coluna(QStringLiteral("EMPRESA")), app::coluna(QStringLiteral("NUMEMP")), app::coluna(QStringLiteral("NUMOP")),
                 app::coluna(QStringLiteral("NUMLIQ")),  app::coluna(QStringLiteral("DATALIQ")), valor};

    app::CampoRegistro empresa;
    empresa.campo = QStringLiteral("EMPRESA");
    empresa.nome = QStringLiteral("DbEmpresa");
    empresa.nomeBotao = QStringLiteral("LocEmpresa");
    empresa.nomeRotulo = QStringLiteral("LbEmpresa");
    empresa.rotulo = QStringLiteral("Entidade");
    empresa.tipo = app::TipoCampo::Codigo;
    empresa.pesquisa = &app::pesquisaEntidade;
    d.campos.push_back(empresa);
    d.campos.push_back(inteiro("NUMEMP", "DbNumEmp", "Número do Empenho"));
    d.campos.push_back(inteiro("NUMOP", "DbNumOp", "Número da OP"));
    d.campos.push_back(inteiro("NUMLIQ", "DbNumLiq", "Número da Liquidação"));

    app::CampoRegistro data;
    data.campo = QStringLiteral("DATALIQ");
    data.nome = QStringLiteral("DbDataLiq");
    data.rotulo = QStringLiteral("Data da Liquidação");
    data.tipo = app::TipoCampo::Data;
    d.campos.push_back(data);

    app::CampoRegistro valorLiq;
    valorLiq.campo = QStringLiteral("VALORLIQ");
    valorLiq.nome = QStringLiteral("DbValorLiq");
    valorLiq.rotulo = QStringLiteral("Valor da Liquidação");
    valorLiq.tipo = app::TipoCampo::Decimal;
    // The edit uses a wider mask than the grid column, but both keep two decimals.
    valorLiq.formato = QStringLiteral("###,###,##0.00");
    valorLiq.largura = 16;
    d.campos.push_back(valorLiq);

    // VALORLIQ is not in the list, so a settlement may be saved without a value.
    d.obrigatorios = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Empresa Obrigatório!")},
        {QStringLiteral("NUMEMP"), QStringLiteral("Campo Empenho Obrigatório!")},
        {QStringLiteral("NUMOP"), QStringLiteral("Campo OP Obrigatório!")},
        {QStringLiteral("NUMLIQ"), QStringLiteral("Campo Liquidação Obrigatório!")},
        {QStringLiteral("DATALIQ"), QStringLiteral("Campo Data de Liquidação Obrigatório!")},
    };
    d.foco = QStringLiteral("EMPRESA");
    d.aposGravar = app::AposGravar::Reabrir;
    return d;
}

TFrmCadLiqRestos::TFrmCadLiqRestos(QWidget* parent) : app::RegistryWindow(declaracao(), parent) {}

} // namespace configuration::ui
