/*
 * Declares the registry window for a bidding process's publications, read from PUBLICLIC ordered
 * by process and publication code into the window's own CdsPublicLic. Rows are keyed by NUMLIC and
 * CODPUBL; CODPUBL has no edit and is filled by numerarPublicacao, both when the process edit is
 * left on a new row and, if it is still null, just before saving. aoIncluir seeds each new row
 * with an edital value, today's date and the current time.
 */
#include "configuration/ui/UCadPublicLic.h"

#include "app/BaseDados.h"
#include "configuration/Registros.h"
#include "configuration/ui/PesquisasCadastro.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QTime>

namespace configuration::ui {

namespace {

app::CampoRegistro campo(const char* nomeCampo, const char* nome, const char* rotulo, app::TipoCampo tipo, int largura = 0)
{
    app::CampoRegistro c;
    c.campo = QString::fromLatin1(nomeCampo);
    c.nome = QString::fromLatin1(nome);
    c.rotulo = QString::fromUtf8(rotulo);
    c.tipo = tipo;
    c.largura = largura;
    // Only the supplier's edit moves on with Enter and the arrows.
    c.navegacao = false;
    return c;
}

// Leaving the process of a new row numbers the publication within it; a row
// already saved keeps its number whatever its process becomes.
void numerarPublicacao(app::RegistryWindow& w)
{
    // Only inserts with a typed process are numbered; toLongLong gives 0 for text that is not a
    // number, so such text is numbered as process 0.
    const QString processo = w.texto(QStringLiteral("NUMLIC")).trimmed();
    if (!w.inserindo() || processo.isEmpty())
        return;
    // The number from proximaPublicacao is written straight to the dataset field, since CODPUBL
    // has no edit; leaving the process edit again on the same new row asks again and overwrites
    // it.
    const int proxima = proximaPublicacao(app::DM->provider(), processo.toLongLong());
    w.dataSet().fieldByName(QStringLiteral("CODPUBL")).setAsInteger(proxima);
}

} // namespace

app::DeclaracaoRegistro TFrmCadPublicLic::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmCadPublicLic");
    d.titulo = QStringLiteral("Publicações da Licitação");
    d.nomeDataSet = QStringLiteral("CdsPublicLic");
    d.sql = QStringLiteral("SELECT * FROM PUBLICLIC ORDER BY NUMLIC, CODPUBL");
    d.tabela = QStringLiteral("PUBLICLIC");
    d.chave = {QStringLiteral("NUMLIC"), QStringLiteral("CODPUBL")};
    d.paleta = app::Paleta::SoSelecionada;

    app::CampoRegistro processo = campo("NUMLIC", "DbNumLic", "Licitação", app::TipoCampo::Codigo);
    processo.nomeBotao = QStringLiteral("LocCadLic");
    processo.pesquisa = &pesquisaLicitacao;
    // Once a process is chosen, focus goes to the supplier edit.
    processo.focoAposEscolha = QStringLiteral("CODIF");
    processo.aoSair = &numerarPublicacao;
    d.campos.push_back(processo);
    d.campos.push_back(campo("NROPUBL", "DbNumero", "Número da Publicação", app::TipoCampo::Texto, 20));
    d.campos.push_back(campo("DTPUB", "DbDataEmissao", "Data da Publicação", app::TipoCampo::Data));
    d.campos.push_back(campo("HORPUB", "dbHorPub", "Hora da Publicação", app::TipoCampo::Hora, 6));
    app::CampoRegistro tipo = campo("TIPOPUBL", "DbTipoPubl", "Tipo da Publicação", app::TipoCampo::Lista, 30);
    // Each option pairs the shown text with the stored value: the two official gazettes store "1"
    // and "2", while the other options store their own text, so TIPOPUBL may hold either form.
    tipo.opcoes = {
        {QStringLiteral("Diário Oficial da União"), QStringLiteral("1")},
        {QStringLiteral("Diário Oficial do Estado"), QStringLiteral("2")},
        {QStringLiteral("Diário Oficial do Município"), QStringLiteral("Diário Oficial do Município")},
        {QStringLiteral("Jornal de Grande Circulação"), QStringLiteral("Jornal de Grande Circulação")},
        {QStringLiteral("Jornal Regional"), QStringLiteral("Jornal Regional")},
        {QStringLiteral("Quadro de Aviso"), QStringLiteral("Quadro de Aviso")},
        {QStringLiteral("Outros"), QStringLiteral("Outros")},
    };
    d.campos.push_back(tipo);
    d.campos.push_back(campo("NOMPUBL", "DbNomPubl", "Detalhamento da Publicação", app::TipoCampo::Texto));
    app::CampoRegistro fornecedor = campo("CODIF", "DbCodif", "Fornecedor da Publicação", app::TipoCampo::Codigo);
    fornecedor.nomeBotao = QStringLiteral("LocCodif");
    fornecedor.nomeRotulo = QStringLiteral("LbCodif");
    fornecedor.pesquisa = &pesquisaFornecedor;
    fornecedor.navegacao = true;
    d.campos.push_back(fornecedor);
    app::CampoRegistro edital = campo("EDITAL", "DbEdital", "Edital", app::TipoCampo::Lista, 4);
    // EDITAL shows "S" or "N" but stores "1" or "2", so the "2" that aoIncluir writes shows as
    // "N".
    edital.opcoes = {{QStringLiteral("S"), QStringLiteral("1")}, {QStringLiteral("N"), QStringLiteral("2")}};
    d.campos.push_back(edital);

    d.obrigatorios = {
        {QStringLiteral("NUMLIC"), QStringLiteral("Número da Licitação Obrigatório!")},
        {QStringLiteral("NROPUBL"), QStringLiteral("Número da Publicação Obrigatório!")},
        {QStringLiteral("TIPOPUBL"), QStringLiteral("Tipo Obrigatório!")},
        {QStringLiteral("DTPUB"), QStringLiteral("Data de Publicação Obrigatório!")},
    };
    d.aoIncluir = [](app::RegistryWindow& w) {
        platform::ClientDataSet& ds = w.dataSet();
        ds.fieldByName(QStringLiteral("EDITAL")).setAsString(QStringLiteral("2"));
        ds.fieldByName(QStringLiteral("DTPUB")).setAsDate(QDate::currentDate());
        const QTime agora = QTime::currentTime();
        // Seconds are dropped, so a row created at 14:37:52 gets 14:37.
        ds.fieldByName(QStringLiteral("HORPUB")).setAsTime(QTime(agora.hour(), agora.minute()));
    };
    // A process typed and saved at once, without leaving its edit, is
    // numbered all the same.
    d.antesDeGravar = [](app::RegistryWindow& w) {
        // A CODPUBL already set on leaving the process edit is kept, since only a null value is
        // numbered here.
        if (w.dataSet().fieldByName(QStringLiteral("CODPUBL")).isNull())
            numerarPublicacao(w);
    };
    d.foco = QStringLiteral("NUMLIC");
    return d;
}

TFrmCadPublicLic::TFrmCadPublicLic(QWidget* parent) : app::RegistryWindow(declaracao(), parent) {}

} // namespace configuration::ui
