#include "configuration/ui/UCadLiqRestos.h"

namespace configuration::ui {

namespace {

CampoRegistro inteiro(const char* campo, const char* nome, const char* rotulo)
{
    CampoRegistro c;
    c.campo = QString::fromLatin1(campo);
    c.nome = QString::fromLatin1(nome);
    c.rotulo = QString::fromUtf8(rotulo);
    c.tipo = TipoCampo::Inteiro;
    c.largura = 10;
    return c;
}

} // namespace

DeclaracaoRegistro TFrmCadLiqRestos::declaracao()
{
    DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmCadLiqRestos");
    d.titulo = QStringLiteral("Configuração de Liquidação de Restos a Pagar Processados");
    d.nomeDataSet = QStringLiteral("CdsCadLiqRestos");
    d.sql = QStringLiteral("SELECT * FROM TCEQV_LIQRESTOS");
    d.tabela = QStringLiteral("TCEQV_LIQRESTOS");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("NUMEMP"), QStringLiteral("NUMOP"),
               QStringLiteral("NUMLIQ")};
    d.paleta = Paleta::SoSelecionada;
    ColunaGrade valor = coluna(QStringLiteral("VALORLIQ"));
    valor.formato = QStringLiteral("#,##0.00");
    d.colunas = {coluna(QStringLiteral("EMPRESA")), coluna(QStringLiteral("NUMEMP")), coluna(QStringLiteral("NUMOP")),
                 coluna(QStringLiteral("NUMLIQ")),  coluna(QStringLiteral("DATALIQ")), valor};

    CampoRegistro empresa;
    empresa.campo = QStringLiteral("EMPRESA");
    empresa.nome = QStringLiteral("DbEmpresa");
    empresa.nomeBotao = QStringLiteral("LocEmpresa");
    empresa.nomeRotulo = QStringLiteral("LbEmpresa");
    empresa.rotulo = QStringLiteral("Entidade");
    empresa.tipo = TipoCampo::Codigo;
    empresa.pesquisa = &pesquisaEntidade;
    d.campos.push_back(empresa);
    d.campos.push_back(inteiro("NUMEMP", "DbNumEmp", "Número do Empenho"));
    d.campos.push_back(inteiro("NUMOP", "DbNumOp", "Número da OP"));
    d.campos.push_back(inteiro("NUMLIQ", "DbNumLiq", "Número da Liquidação"));

    CampoRegistro data;
    data.campo = QStringLiteral("DATALIQ");
    data.nome = QStringLiteral("DbDataLiq");
    data.rotulo = QStringLiteral("Data da Liquidação");
    data.tipo = TipoCampo::Data;
    d.campos.push_back(data);

    CampoRegistro valorLiq;
    valorLiq.campo = QStringLiteral("VALORLIQ");
    valorLiq.nome = QStringLiteral("DbValorLiq");
    valorLiq.rotulo = QStringLiteral("Valor da Liquidação");
    valorLiq.tipo = TipoCampo::Decimal;
    valorLiq.formato = QStringLiteral("###,###,##0.00");
    valorLiq.largura = 16;
    d.campos.push_back(valorLiq);

    d.obrigatorios = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Empresa Obrigatório!")},
        {QStringLiteral("NUMEMP"), QStringLiteral("Campo Empenho Obrigatório!")},
        {QStringLiteral("NUMOP"), QStringLiteral("Campo OP Obrigatório!")},
        {QStringLiteral("NUMLIQ"), QStringLiteral("Campo Liquidação Obrigatório!")},
        {QStringLiteral("DATALIQ"), QStringLiteral("Campo Data de Liquidação Obrigatório!")},
    };
    d.foco = QStringLiteral("EMPRESA");
    d.aposGravar = AposGravar::Reabrir;
    return d;
}

TFrmCadLiqRestos::TFrmCadLiqRestos(QWidget* parent) : RegistryWindow(declaracao(), parent) {}

} // namespace configuration::ui
