/*
 * Declares the entry windows of ten annexes as DeclaracaoRegistro values, each passed to an
 * app::RegistryWindow over the data module's data set for that annex. Small builders make the
 * fields and grid columns. base adds what all annexes share, and for monthly annexes it adds the
 * ENTIDADE, MES, ANO key and stamps ANO from the client row before every save. Each annex then
 * adds its own fields, required checks and columns, and numerada names the unnamed edits in field
 * order. registraDigitacaoAnexos registers one factory per window under its hub item number.
 */
#include "statements/ui/UDigAnexos.h"

#include "app/BaseDados.h"
#include "components/EChkCPF.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/MessageDialogs.h"
#include "statements/MontaDadosAnexoXXXII.h"
#include "statements/MontaDadosAnexos.h"
#include "statements/ui/Digitacao.h"

namespace statements {

namespace {

using app::CampoRegistro;
using app::DeclaracaoRegistro;
using app::RegistryWindow;
using app::TipoCampo;

// The amounts' display formats.
const QString FormatoValor = QStringLiteral("#,0.00;-#,0.00");
const QString FormatoXXXII = QStringLiteral("###,###,###,##0.00");
const QString FormatoPadrao = QStringLiteral("#,##0.00");

CampoRegistro campo(const QString& nomeCampo, const QString& rotulo, TipoCampo tipo, int largura = 0,
                    const QString& formato = QString())
{
    // Every field here passes an empty second argument to app::campoRegistro. The format is set
    // afterwards, and it stays empty and the width 0 unless the caller gives them.
    CampoRegistro c = app::campoRegistro(nomeCampo, QString(), rotulo, tipo, largura);
    c.formato = formato;
    return c;
}

CampoRegistro texto(const char* nomeCampo, const char* rotulo, int largura = 0)
{
    // Field names are ASCII and read as Latin-1; captions carry accents such as "Vigência" and are
    // read as UTF-8.
    return campo(QString::fromLatin1(nomeCampo), QString::fromUtf8(rotulo), TipoCampo::Texto, largura);
}

CampoRegistro valor(const char* nomeCampo, const char* rotulo, const QString& formato)
{
    // Every amount is a Decimal field of width 16 with the format its annex passes.
    return campo(QString::fromLatin1(nomeCampo), QString::fromUtf8(rotulo), TipoCampo::Decimal, 16, formato);
}

CampoRegistro data(const char* nomeCampo, const char* rotulo)
{
    return campo(QString::fromLatin1(nomeCampo), QString::fromUtf8(rotulo), TipoCampo::Data);
}

// The month, typed as digits and stored with two ("3" becomes "03").
CampoRegistro mes()
{
    CampoRegistro c = campo(QStringLiteral("MES"), QStringLiteral("Mês"), TipoCampo::Inteiro, 3,
                            QStringLiteral("#00"));
    // Named by hand, so numerada leaves it alone and starts counting at 3.
    c.nome = QStringLiteral("DBEdit1");
    return c;
}

// The entity with its lookup; annexes VII and VIII also show its name.
CampoRegistro entidade(bool comNome)
{
    CampoRegistro c = campo(QStringLiteral("ENTIDADE"), QStringLiteral("Entidade"), TipoCampo::Codigo);
    c.nome = QStringLiteral("DBEdit2");
    c.nomeBotao = QStringLiteral("LocEmpresa");
    // An empty nomeRotulo gives the entity no name label, which is the case for every annex except
    // VII and VIII.
    c.nomeRotulo = comNome ? QStringLiteral("LABELEMPRESA") : QString();
    c.pesquisa = &app::pesquisaEntidade;
    return c;
}

app::ColunaGrade coluna(const QString& campo, const QString& formato = QString())
{
    // Only MES and ANO get fixed widths, 40 and 50; every other column passes 0.
    app::ColunaGrade c = app::coluna(campo, QString(), campo == u"MES" ? 40 : campo == u"ANO" ? 50 : 0);
    c.formato = formato;
    return c;
}

// The year of the client row, read again as every save does.
QString exercicio()
{
    platform::ClientDataSet& cliente = app::DM->CdsCliente;
    cliente.close();
    // Closing and reopening DM's CdsCliente re-runs it on each call. With no client row the result
    // is an empty string, and that is what ANO receives.
    cliente.open();
    return cliente.isEmpty() ? QString() : cliente.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
}

const app::Obrigatorio ChecaMes{QStringLiteral("MES"), QStringLiteral("Campo Mês Obrigatório!")};
const app::Obrigatorio ChecaEntidade{QStringLiteral("ENTIDADE"), QStringLiteral("Campo Entidade Obrigatório!")};

// What every annex window shares: the data module's data set, the zebra
// grid, the title, and for the monthly annexes the month first, the entity
// and the year of the client row written with the row.
DeclaracaoRegistro base(const char* numero, platform::ClientDataSet& ds, bool mensal, const QString& titulo = {})
{
    DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmDig") + QString::fromLatin1(numero);
    // E.g. numero "XXIV" gives the object name "FrmDigXXIV" and the title "Digitação do Anexo
    // XXIV" when no title is passed.
    d.titulo = titulo.isEmpty() ? QStringLiteral("Digitação do Anexo ") + QString::fromLatin1(numero) : titulo;
    d.dataSet = &ds;
    d.paleta = app::Paleta::Zebrada;
    if (mensal) {
        // Monthly annexes may replace this key afterwards, as XXX and XXXI do. Non-monthly annexes
        // get none here and must set their own.
        d.chave = {QStringLiteral("ENTIDADE"), QStringLiteral("MES"), QStringLiteral("ANO")};
        d.campos.push_back(mes());
        d.foco = QStringLiteral("MES");
        // ANO is never typed. It is written just before each save, so a row always carries the
        // client's year at the time it was saved.
        d.antesDeGravar = [](RegistryWindow& w) {
            w.dataSet().fieldByName(QStringLiteral("ANO")).setAsString(exercicio());
        };
    } else {
        d.foco = QStringLiteral("ENTIDADE");
    }
    return d;
}

// The edits the annex declares without a name take "DBEdit" and their place
// on the panel (the month is 1, the entity 2).
DeclaracaoRegistro numerada(DeclaracaoRegistro d)
{
    int n = 3;
    // Names follow field order. In XXV, entidade is DBEdit2 and EMPRESA, LEI, VIGENCIA and DATA
    // become DBEdit3 to DBEdit6, so reordering campos renames the edits. Annexes without a month
    // have no DBEdit1.
    for (CampoRegistro& c : d.campos)
        if (c.nome.isEmpty())
            c.nome = QStringLiteral("DBEdit") + QString::number(n++);
    return d;
}

// The entity and month of the edits, or the message and a new row when
// either is missing.
bool entidadeEPeriodo(RegistryWindow& w, QString& empresa, QString& mesTexto)
{
    empresa = w.texto(QStringLiteral("ENTIDADE")).trimmed();
    // Only the first two characters of the month are kept, e.g. "123" becomes "12".
    mesTexto = w.texto(QStringLiteral("MES")).trimmed().left(2);
    if (!empresa.isEmpty() && !mesTexto.isEmpty())
        return true;
    platform::ui::ShowMessage(QStringLiteral("É Necessário informar Empresa e Periodo antes de Prosseguir!"));
    // The caller must stop on false. The message is shown and a new row is started instead of
    // filling.
    w.BtnIncluirClick();
    return false;
}

// After a fill: the rows read again, the filled one current.
void mostraPreenchido(RegistryWindow& w, const QString& empresa, const QString& mesTexto)
{
    w.recarregar();
    // The row is found by the entity as an integer, the month padded to two digits ("3" becomes
    // "03") and the current exercise year. This matches how the monthly rows are keyed and
    // stamped.
    w.dataSet().locate(QStringLiteral("ENTIDADE;MES;ANO"),
                       {empresa.toInt(), QStringLiteral("%1").arg(mesTexto.toInt(), 2, 10, QLatin1Char('0')),
                        exercicio()});
}

// Annexes VII and VIII: four tabs of "Patronal" and "Servidores" amounts,
// the title click that sorts, and the hub's fill, also while editing (the
// row being edited is dropped first).
DeclaracaoRegistro previdencia(const char* numero, platform::ClientDataSet& ds, const char* titulo)
{
    DeclaracaoRegistro d = base(numero, ds, true, QString::fromUtf8(titulo));
    d.campos.push_back(entidade(true));
    d.colunas = {coluna(QStringLiteral("ENTIDADE")), coluna(QStringLiteral("MES")), coluna(QStringLiteral("ANO"))};
    static const char* const abas[][2] = {
        {"ED", "Educação"}, {"SA", "Saúde"}, {"FU", "Fundeb 60%"}, {"DE", "Demais Segurados"}};
    static const char* const rotulos[] = {"Saldo Anterior não Transferido", "Liquidado no Mês",
                                          "Transferido no Mês",             "Saldo Devedor p/Mês seguinte",
                                          "Saldo Anterior não Recolhido",   "Retido no Mês",
                                          "Recolhido no Mês",               "Saldo Devedor p/Mês seguinte"};
    // Four tabs of eight amounts give 32 fields. E.g. tab "SA" with v = 6 gives SA_VALOR6,
    // captioned "Retido no Mês" in group Servidores on the Saúde tab. Values 1 to 4 are Patronal.
    // Each field also gets a grid column after ENTIDADE, MES and ANO.
    for (const auto& aba : abas) {
        for (int v = 1; v <= 8; ++v) {
            const QString nome = QString::fromLatin1(aba[0]) + QStringLiteral("_VALOR") + QString::number(v);
            CampoRegistro c = campo(nome, QString::fromUtf8(rotulos[v - 1]), TipoCampo::Decimal, 16, FormatoValor);
            c.aba = QString::fromUtf8(aba[1]);
            c.grupo = v <= 4 ? QStringLiteral("Patronal") : QStringLiteral("Servidores");
            d.campos.push_back(c);
            d.colunas.push_back(coluna(nome, FormatoValor));
        }
    }
    d.obrigatorios = {ChecaMes, ChecaEntidade};
    // Copied into the lambda by value, so MontaDadosAnexos receives "VII" or "VIII".
    const QString tipo = QString::fromLatin1(numero);
    d.botoesRegistro.push_back({QStringLiteral("btnPreencheAuto"), QStringLiteral("Preencher Valores Automaticamente"),
                                [tipo](RegistryWindow& w) {
                                    QString empresa;
                                    QString mesTexto;
                                    if (!entidadeEPeriodo(w, empresa, mesTexto))
                                        return;
                                    // Anything typed but not yet saved is discarded before the
                                    // fill, and the reload then shows the filled row.
                                    w.descartarEdicao();
                                    MontaDadosAnexos(tipo, empresa, mesTexto, platform::ui::messageService());
                                    mostraPreenchido(w, empresa, mesTexto);
                                },
                                true});
    // With the month as DBEdit1 and the entity as DBEdit2, the 32 amounts become DBEdit3 to
    // DBEdit34.
    return numerada(std::move(d));
}

} // namespace

TFrmDigVII::TFrmDigVII(QWidget* parent)
    : RegistryWindow(previdencia("VII", app::DM->CdsVII, "Digitação do Anexo VII - RPPS"), parent)
{
}

TFrmDigVIII::TFrmDigVIII(QWidget* parent)
    : RegistryWindow(previdencia("VIII", app::DM->CdsVIII, "Digitação do Anexo VIII - RGPS INSS"), parent)
{
}

namespace {

DeclaracaoRegistro anexoXXIV()
{
    DeclaracaoRegistro d = base("XXIV", app::DM->CdsXXIV, false);
    // The same entity may have several rows, one per LEI and DATA.
    d.chave = {QStringLiteral("ENTIDADE"), QStringLiteral("LEI"), QStringLiteral("DATA")};
    // VALOR comes first among the unnamed fields, so it becomes DBEdit3, SEGMENTO DBEdit4, LEI
    // DBEdit5, and so on up to FINALIDADE as DBEdit9.
    d.campos = {valor("VALOR", "Valor", FormatoValor),
                entidade(false),
                texto("SEGMENTO", "Segmento"),
                texto("LEI", "Lei", 20),
                data("VIGENCIA", "Vigência"),
                data("DATA", "Data Lei"),
                texto("TIPOBENEFICIO", "Tipo Benefício"),
                texto("FINALIDADE", "Finalidade")};
    d.obrigatorios = {ChecaEntidade,
                      {QStringLiteral("LEI"), QStringLiteral("Campo Item Obrigatório!")},
                      {QStringLiteral("DATA"), QStringLiteral("Campo Data da Lei Obrigatório!")},
                      {QStringLiteral("VIGENCIA"), QStringLiteral("Campo Vigência Obrigatório!")},
                      {QStringLiteral("SEGMENTO"), QStringLiteral("Campo Segmento Obrigatório!")},
                      {QStringLiteral("VALOR"), QStringLiteral("Campo Valor Obrigatório!")},
                      {QStringLiteral("TIPOBENEFICIO"), QStringLiteral("Campo Tipo Benefício Obrigatório!")},
                      {QStringLiteral("FINALIDADE"), QStringLiteral("Campo Finalidade Obrigatório!")}};
    d.colunas = {coluna(QStringLiteral("ENTIDADE")), coluna(QStringLiteral("LEI")),
                 coluna(QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy")),
                 coluna(QStringLiteral("VIGENCIA"), QStringLiteral("dd/mm/yyyy")),
                 coluna(QStringLiteral("VALOR"), FormatoValor)};
    return numerada(std::move(d));
}

DeclaracaoRegistro anexoXXV()
{
    DeclaracaoRegistro d = base("XXV", app::DM->CdsXXV, false);
    d.chave = {QStringLiteral("ENTIDADE"), QStringLiteral("LEI"), QStringLiteral("DATA")};
    d.campos = {entidade(false), texto("EMPRESA", "Empresa Cadastrada"), texto("LEI", "Lei", 20),
                data("VIGENCIA", "Vigência"), data("DATA", "Data Lei")};
    d.obrigatorios = {ChecaEntidade,
                      {QStringLiteral("LEI"), QStringLiteral("Campo Lei Obrigatório!")},
                      {QStringLiteral("DATA"), QStringLiteral("Campo Data da Lei Obrigatório!")},
                      {QStringLiteral("VIGENCIA"), QStringLiteral("Campo Vigência Obrigatório!")},
                      {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!")}};
    // Only the key is shown in this grid; EMPRESA and VIGENCIA appear only in the edits.
    d.colunas = {coluna(QStringLiteral("ENTIDADE")), coluna(QStringLiteral("LEI")),
                 coluna(QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"))};
    return numerada(std::move(d));
}

DeclaracaoRegistro anexoXXIX()
{
    DeclaracaoRegistro d = base("XXIX", app::DM->CdsXXIX, false);
    // Rows are told apart by PROCESSO and DATA within each entity.
    d.chave = {QStringLiteral("ENTIDADE"), QStringLiteral("PROCESSO"), QStringLiteral("DATA")};
    d.campos = {entidade(false), texto("PROCESSO", "Processo", 20), texto("RESPONSAVEL", "Responsável"),
                data("DATA", "Data Proc."), texto("MOTIVO", "Motivo")};
    d.obrigatorios = {ChecaEntidade,
                      {QStringLiteral("DATA"), QStringLiteral("Campo Data Obrigatório!")},
                      {QStringLiteral("PROCESSO"), QStringLiteral("Campo Processo Obrigatório!")},
                      {QStringLiteral("RESPONSAVEL"), QStringLiteral("Campo Responsável Obrigatório!")},
                      {QStringLiteral("MOTIVO"), QStringLiteral("Campo Motivo Obrigatório!")}};
    d.colunas = {coluna(QStringLiteral("ENTIDADE")), coluna(QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy")),
                 coluna(QStringLiteral("PROCESSO")), coluna(QStringLiteral("MOTIVO"))};
    return numerada(std::move(d));
}

// Leaving the CPF with an invalid number says so and stays in the field.
void confereCpf(RegistryWindow& w)
{
    // Hooked as the CPF field's aoSair. Focus goes back to the field after the warning, so the
    // user leaves it only with a number that IsValid accepts.
    if (components::TEvCheckCPF::IsValid(w.texto(QStringLiteral("CPF"))))
        return;
    platform::ui::messageBox(platform::MessageType::Warning, QStringLiteral("Atenção"),
                             QStringLiteral("CPF do responsável Inválido!"), platform::MessageButton::Ok);
    w.focar(QStringLiteral("CPF"));
}

DeclaracaoRegistro anexoXXX()
{
    DeclaracaoRegistro d = base("XXX", app::DM->CdsXXX, true);
    // This replaces the monthly key from base, so one entity and month can hold one row per
    // PROCESSO.
    d.chave = {QStringLiteral("ENTIDADE"), QStringLiteral("PROCESSO"), QStringLiteral("MES"), QStringLiteral("ANO")};
    CampoRegistro cpf = texto("CPF", "CPF", 16);
    cpf.aoSair = &confereCpf;
    d.campos.push_back(entidade(false));
    // The fields are numbered DBEdit3 (PERIODO) to DBEdit11 (CONCLUSAO), with cpf as DBEdit7.
    for (CampoRegistro c : {texto("PERIODO", "Período das Contas"), texto("PROCESSO", "Processo", 20),
                            texto("MOTIVO", "Motivo"), texto("RESPONSAVEL", "Responsável"), cpf,
                            texto("ENDRESP", "Endereço Responsável"), valor("VALOR", "Valor ", FormatoValor),
                            texto("PROCESSO_TCE", "Processo TCE", 20), texto("CONCLUSAO", "Conclusão")})
        d.campos.push_back(c);
    d.obrigatorios = {ChecaMes,
                      ChecaEntidade,
                      {QStringLiteral("PROCESSO"), QStringLiteral("Campo Processo Obrigatório!")},
                      {QStringLiteral("PERIODO"), QStringLiteral("Campo Período das Contas Obrigatório!")},
                      {QStringLiteral("RESPONSAVEL"), QStringLiteral("Campo Responsável Obrigatório!")},
                      {QStringLiteral("CPF"), QStringLiteral("Campo CPF do Responsável Obrigatório!")}};
    d.colunas = {coluna(QStringLiteral("ENTIDADE")), coluna(QStringLiteral("MES")), coluna(QStringLiteral("ANO")),
                 coluna(QStringLiteral("PROCESSO")), coluna(QStringLiteral("PROCESSO_TCE"))};
    return numerada(std::move(d));
}

// A monthly annex of amounts only: the month, the entity and its amounts
// (field, caption), shown in the grid after the entity, month and year.
DeclaracaoRegistro valoresMensais(const char* numero, platform::ClientDataSet& ds,
                                  std::initializer_list<std::pair<const char*, const char*>> valores,
                                  const QString& formato, bool mesPrimeiroNaGrade = false)
{
    // numerada is not called here; each caller applies it after adding its own fields.
    DeclaracaoRegistro d = base(numero, ds, true);
    d.campos.push_back(entidade(false));
    // mesPrimeiroNaGrade changes only the grid column order; the edits always put the month first.
    d.colunas = mesPrimeiroNaGrade
                    ? std::vector<app::ColunaGrade>{coluna(QStringLiteral("MES")), coluna(QStringLiteral("ENTIDADE")),
                                                    coluna(QStringLiteral("ANO"))}
                    : std::vector<app::ColunaGrade>{coluna(QStringLiteral("ENTIDADE")), coluna(QStringLiteral("MES")),
                                                    coluna(QStringLiteral("ANO"))};
    for (const auto& [nomeCampo, rotulo] : valores) {
        d.campos.push_back(valor(nomeCampo, rotulo, formato));
        d.colunas.push_back(coluna(QString::fromLatin1(nomeCampo), formato));
    }
    d.obrigatorios = {ChecaMes, ChecaEntidade};
    return d;
}

DeclaracaoRegistro anexoXXXI()
{
    DeclaracaoRegistro d = valoresMensais(
        "XXXI", app::DM->CdsXXXI,
        {{"VALOR_SERV_PRF", "Contrib. Servidores da Prefeitura"},
         {"VALOR_SERV_CAM", "Contrib. Servidores da Câmara"},
         {"VALOR_SERV_ADM", "Contrib. Serv. da Admin. Indireta"},
         {"VALOR_INAT_PEN", "Contrib. Inativos e Pensionistas"},
         {"VALOR_PATR_PRF", "Contrib. Patronal da Prefeitura"},
         {"VALOR_PATR_CAM", "Contrib. Patronal da Câmara"},
         {"VALOR_PATR_ADM", "Contrib. Patron. Admin. Indireta"},
         {"VALOR_MULT_JUR", "Recebimento de Multas e Juros"},
         {"VALOR_APLC_FIN", "Resultado de Aplic. Financeiras"},
         {"VALOR_COMP_FIN", "Receb. Compensação Financeira"},
         {"VALOR_OUTR_REC", "Outras Receitas"},
         {"VALOR_TOTAL", "Valor Total"}},
        FormatoPadrao);
    // The window numbers the row itself, so the saved row is found by it.
    d.chave = {QStringLiteral("CODIGO")};
    // The key set by base is replaced by CODIGO, while ANO is still stamped before each save.
    d.colunasCampos = 2;
    d.aoIncluir = [](RegistryWindow& w) {
        // Each new row takes its number when it is started, through a separate query on the table.
        w.dataSet().fieldByName(QStringLiteral("CODIGO")).setAsInteger(TFrmDigXXXI::AchaProxRegistro());
    };
    return numerada(std::move(d));
}

DeclaracaoRegistro anexoXXXII()
{
    DeclaracaoRegistro d = valoresMensais("XXXII", app::DM->CdsXXXII,
                                          {{"VL_PROV", "Prov./Pensões"},
                                           {"VL_OUTR", "Outros Ben.Prev."},
                                           {"VL_DADM", "Despesa Admin."},
                                           {"VL_DAPL", "Desp.Aplic.Finan."}},
                                          FormatoXXXII, true);
    // From browse on the current row: "Incluir" and "Alterar" disable it.
    d.botoesRegistro.push_back({QStringLiteral("btnPreencheAuto"), QStringLiteral("Preencher Valores Automaticamente"),
                                [](RegistryWindow& w) {
                                    QString empresa;
                                    QString mesTexto;
                                    if (!entidadeEPeriodo(w, empresa, mesTexto))
                                        return;
                                    // Unlike VII and VIII, nothing is discarded before the fill,
                                    // since the button works only outside editing.
                                    MontaDadosAnexoXXXII(empresa, mesTexto, platform::ui::messageService());
                                    mostraPreenchido(w, empresa, mesTexto);
                                },
                                false});
    return numerada(std::move(d));
}

DeclaracaoRegistro anexoXXXIII()
{
    return numerada(valoresMensais("XXXIII", app::DM->CdsXXXIII,
                                   {{"VL_PREF", "Vlr. Prefeitura"},
                                    {"VL_CAMA", "Vlr. Câmara"},
                                    {"VL_ADMI", "Vlr. Admin. Ind."},
                                    {"VL_INAT", "Vlr. Inativos"}},
                                   FormatoPadrao));
}

DeclaracaoRegistro anexoXXXIV()
{
    DeclaracaoRegistro d = valoresMensais("XXXIV", app::DM->CdsXXXIV,
                                          {{"AL_PATRONAL", "Alíq. Patronal"},
                                           {"AL_SERVIDOR", "Alíq. Servidor"},
                                           {"AL_INATIVOS", "Alíq. Inativos"},
                                           {"AL_PENSIONI", "Alíq. Pensionista"}},
                                          FormatoPadrao);
    // The four rates become DBEdit3 to DBEdit6 and these texts DBEdit7 to DBEdit10. The texts have
    // no grid column.
    for (CampoRegistro c : {texto("FU_PATRONAL", "Fundamento Legal Patrontal"),
                            texto("FU_SERVIDOR", "Fundamento Legal Servidores"),
                            texto("FU_INATIVOS", "Fundamento Legal Inativos"),
                            texto("FU_PENSIONI", "Fundamento Legal Pensionistas")})
        d.campos.push_back(c);
    return numerada(std::move(d));
}

} // namespace

TFrmDigXXIV::TFrmDigXXIV(QWidget* parent) : RegistryWindow(anexoXXIV(), parent) {}
TFrmDigXXV::TFrmDigXXV(QWidget* parent) : RegistryWindow(anexoXXV(), parent) {}
TFrmDigXXIX::TFrmDigXXIX(QWidget* parent) : RegistryWindow(anexoXXIX(), parent) {}
TFrmDigXXX::TFrmDigXXX(QWidget* parent) : RegistryWindow(anexoXXX(), parent) {}
TFrmDigXXXI::TFrmDigXXXI(QWidget* parent) : RegistryWindow(anexoXXXI(), parent) {}
TFrmDigXXXII::TFrmDigXXXII(QWidget* parent) : RegistryWindow(anexoXXXII(), parent) {}
TFrmDigXXXIII::TFrmDigXXXIII(QWidget* parent) : RegistryWindow(anexoXXXIII(), parent) {}
TFrmDigXXXIV::TFrmDigXXXIV(QWidget* parent) : RegistryWindow(anexoXXXIV(), parent) {}

int TFrmDigXXXI::AchaProxRegistro()
{
    // A data set of its own on the data module's provider, so CdsXXXI and its current row are not
    // moved.
    platform::ClientDataSet ds(QStringLiteral("CdsAux"));
    ds.setProvider(&app::DM->provider());
    ds.setCommandText(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 AS PROXIMO FROM TCEQV_ANX_XXXI"));
    ds.open();
    return ds.fieldByName(QStringLiteral("PROXIMO")).asInteger();
}

void registraDigitacaoAnexos()
{
    // janela wraps each concrete factory so all of them return QDialog* and fit the signature
    // registraDigitacao takes.
    const auto janela = [](auto fabrica) {
        return [fabrica](QWidget* hub) -> QDialog* { return fabrica(hub); };
    };
    // The first argument is the hub item: VII is 6, VIII is 7, then XXIV to XXXIV take 21, 22 and
    // 26 to 31.
    registraDigitacao(6, janela([](QWidget* p) { return new TFrmDigVII(p); }));
    registraDigitacao(7, janela([](QWidget* p) { return new TFrmDigVIII(p); }));
    registraDigitacao(21, janela([](QWidget* p) { return new TFrmDigXXIV(p); }));
    registraDigitacao(22, janela([](QWidget* p) { return new TFrmDigXXV(p); }));
    registraDigitacao(26, janela([](QWidget* p) { return new TFrmDigXXIX(p); }));
    registraDigitacao(27, janela([](QWidget* p) { return new TFrmDigXXX(p); }));
    registraDigitacao(28, janela([](QWidget* p) { return new TFrmDigXXXI(p); }));
    registraDigitacao(29, janela([](QWidget* p) { return new TFrmDigXXXII(p); }));
    registraDigitacao(30, janela([](QWidget* p) { return new TFrmDigXXXIII(p); }));
    registraDigitacao(31, janela([](QWidget* p) { return new TFrmDigXXXIV(p); }));
}

} // namespace statements
