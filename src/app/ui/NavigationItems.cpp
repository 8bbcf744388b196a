/*
 * Holds the fixed table of navigation items and a process-wide registry that maps an item's
 * caption to either a window factory or an action. It also holds one slot for the standard-sources
 * loader. The group list and item table are built on first use and never change afterwards, so the
 * pointers findNavigationItem returns stay valid. Registration checks the caption against the
 * table and the item's pattern before storing anything. The lookups return an empty std::function
 * for captions that were never registered, and each caption holds one registration at a time.
 */
#include "app/ui/NavigationItems.h"

#include <QHash>

namespace app {

namespace {

const QString kDudod = QStringLiteral("DUDOD");
const QString kConfiguracoes = QStringLiteral("Configurações");
const QString kCadastros = QStringLiteral("Cadastros");
const QString kRelatorios = QStringLiteral("Relatórios");

// The analyser opens a web address: the main window does it itself.
const QString kBuiltInHandler = QStringLiteral("BtnAnalisadorClick");

// One entry holds either a factory or an action; the other member stays empty.
struct Registration
{
    WindowFactory window;
    ItemAction action;
};

// Function-local statics are built on the first call, so a registration made during another file's
// static initialisation still finds the table ready.
QHash<QString, Registration>& registrations()
{
    static QHash<QString, Registration> table;
    return table;
}

// The one loader slot; empty until a library registers a loader.
StandardSourcesLoader& loaderSlot()
{
    static StandardSourcesLoader loader;
    return loader;
}

// Literals are read as UTF-8, so accented captions such as "Relatórios" keep their characters.
NavigationItem item(const QString& group, const char* caption, const char* handler, const char* windowClass,
                    OpenPattern pattern, bool runsAplicaUpdate = false)
{
    return {group,
            QString::fromUtf8(caption),
            QString::fromUtf8(handler),
            QString::fromUtf8(windowClass),
            pattern,
            runsAplicaUpdate};
}

} // namespace

const std::vector<QString>& navigationGroups()
{
    static const std::vector<QString> groups{kDudod, kConfiguracoes, kCadastros, kRelatorios};
    return groups;
}

const std::vector<NavigationItem>& navigationItems()
{
    using P = OpenPattern;
    // The order here is the order of the bar. Every lookup takes the first item with a matching
    // caption, so a repeated caption could never be registered on its own.
    static const std::vector<NavigationItem> items{
        item(kDudod, "Gerar TXT DUDOD 2016", "BtnGerarClick", "TFrmGeraDudod2016", P::WorkWindow, true),
        item(kDudod, "Log de Erros", "BtnErrosClick", "", P::Action),
        item(kDudod, "Analisador Web", "BtnAnalisadorClick", "", P::Action),
        item(kConfiguracoes, "Entidades", "BtnEntidadesClick", "TFrmEntidade", P::WorkWindow, true),
        item(kConfiguracoes, "Responsáveis", "BtnResponsaveisClick", "TFrmCadResponsavel", P::ModalApplication),
        item(kConfiguracoes, "Alterar Órgão/Unidade", "BtnAlteraOrgaoClick", "TFrmAltOrgUnid", P::ModalOwned),
        item(kConfiguracoes, "Município/Órgão", "BtnMunicOrgaoClick", "TFrmMunicipio", P::ModalOwned),
        item(kConfiguracoes, "Ficha Extra", "BtnFichaExtraClick", "TFrmExtraConfig", P::ModalApplication, true),
        item(kConfiguracoes, "Config.Receitas", "BtnConfigRecClick", "TFrmConfigReceita", P::WorkWindow),
        item(kConfiguracoes, "Categ.Econ.de Restos a Pagar", "BtnCategEconomicaClick", "TFrmCatec2012",
             P::ModalApplication),
        item(kConfiguracoes, "Dotações", "BtnDotacaoClick", "TFrmDotacao", P::ModalApplication),
        item(kConfiguracoes, "Devolução Duod./Transf.", "btnDevolucaoDuodecimoClick", "TFrmConfigDevolucaoDuodecimo",
             P::WorkWindow),
        item(kConfiguracoes, "Fonte de Recurso", "btnFonteRecursoClick", "TFrmConfigFonteRecurso", P::WorkWindow),
        item(kCadastros, "Licitação no Empenho", "btnCompletarLicitacaoClick", "TFrmCompletarLicitacao",
             P::ModalApplication),
        item(kCadastros, "Decreto Pregão", "btnDecretoPregaoClick", "TFrmCadDecretoPregao", P::ModalOwned),
        item(kCadastros, "Comparar Contas", "btnCompararContasClick", "TFrmCompararContaBancaria", P::ModalApplication),
        item(kCadastros, "Publicações Lic.", "btnPublicLicClick", "TFrmCadPublicLic", P::ModalOwned),
        item(kCadastros, "Liq.Restos", "btnLiqRestosClick", "TFrmCadLiqRestos", P::ModalOwned),
        item(kCadastros, "Verificar Contas", "btnVerificarContasClick", "TFrmVerificarContaCorrente",
             P::ModalApplication),
        item(kCadastros, "PCASP", "btnPcaspClick", "TFrmPcasp", P::ModalApplication),
        item(kCadastros, "Controle de Envios", "btnEnvioClick", "TFrmCadTceEnvio", P::ModalApplication),
        item(kCadastros, "Controle de Documentos", "btnControleDocumentosClick", "TFrmControleDocumento",
             P::ModalOwned),
        item(kCadastros, "Vínculo com o Balanço Geral", "btnConfigVinculoClick", "TFrmConfigVinculo",
             P::ModalApplication),
        item(kCadastros, "Extra Inválido", "btnExtraInvalidoClick", "TFrmCadExtra", P::ModalApplication),
        item(kRelatorios, "Impressão dos Anexos", "BtnImpAnexosClick", "TFrmAnexos", P::StatementsHub),
    };
    return items;
}

const NavigationItem* findNavigationItem(const QString& caption)
{
    for (const NavigationItem& i : navigationItems()) {
        if (i.caption == caption)
            return &i;
    }
    return nullptr;
}

bool registerWorkWindow(const QString& itemCaption, WindowFactory factory)
{
    const NavigationItem* i = findNavigationItem(itemCaption);
    // Refused for an unknown caption, an action item or an empty factory; every pattern other than
    // Action accepts a factory, the modal ones included.
    if (i == nullptr || i->pattern == OpenPattern::Action || !factory)
        return false;
    // Assigning replaces any earlier factory or action for the caption and clears the other
    // member.
    registrations()[itemCaption] = {std::move(factory), {}};
    return true;
}

bool registerItemAction(const QString& itemCaption, ItemAction action)
{
    const NavigationItem* i = findNavigationItem(itemCaption);
    // The analyser item is refused because its handler is the built-in one, which leaves "Log de
    // Erros" as the only item this accepts.
    if (i == nullptr || i->pattern != OpenPattern::Action || i->handler == kBuiltInHandler || !action)
        return false;
    registrations()[itemCaption] = {{}, std::move(action)};
    return true;
}

void unregisterItem(const QString& itemCaption)
{
    // Removing a caption that was never registered does nothing.
    registrations().remove(itemCaption);
}

WindowFactory registeredWindow(const QString& itemCaption)
{
    // value() on a missing key gives a default Registration, so an unregistered caption yields an
    // empty factory; so does a caption registered with an action.
    return registrations().value(itemCaption).window;
}

ItemAction registeredAction(const QString& itemCaption)
{
    // Empty for unregistered captions and for those registered with a window factory.
    return registrations().value(itemCaption).action;
}

bool isItemRegistered(const QString& itemCaption)
{
    return registrations().contains(itemCaption);
}

void registerStandardSourcesLoader(StandardSourcesLoader loader)
{
    // A later loader replaces the earlier one; passing an empty function clears the slot.
    loaderSlot() = std::move(loader);
}

StandardSourcesLoader standardSourcesLoader()
{
    // Returns a copy of the slot, empty when no loader is registered.
    return loaderSlot();
}

} // namespace app
