/*
 * Builds named lists of tinted icons once and puts them on push buttons as the buttons first show.
 * Each picture is a shape from the dmimg resources, recoloured by its name. addList keeps the
 * icons, the picture names and the list order. buttonIcon maps a button's object name to an action
 * picture in Botoes. As an application-wide event filter, the instance gives each push button that
 * picture on its first Show.
 */
#include "app/ui/UImg.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace app {

// Points to the last constructed instance until that instance is destroyed.
TDMImg* DMImg = nullptr;

namespace {

// The colour each picture is drawn in (the symbolic pictures are shapes).
QColor colourOf(const QString& picture)
{
    // Keys are picture names; a name absent here, such as anexo or primeiro, falls back to the
    // dark grey below.
    static const QHash<QString, QColor> colours{
        {QStringLiteral("confirmar"), QColor(33, 140, 33)},   {QStringLiteral("cancelar"), QColor(192, 32, 32)},
        {QStringLiteral("fechar"), QColor(0, 60, 116)},       {QStringLiteral("incluir"), QColor(33, 140, 33)},
        {QStringLiteral("alterar"), QColor(200, 120, 0)},     {QStringLiteral("excluir"), QColor(192, 32, 32)},
        {QStringLiteral("gravar"), QColor(0, 60, 116)},       {QStringLiteral("pesquisar"), QColor(0, 60, 116)},
        {QStringLiteral("imprimir"), QColor(60, 60, 60)},     {QStringLiteral("visualizar"), QColor(60, 60, 60)},
        {QStringLiteral("limpar"), QColor(200, 120, 0)},      {QStringLiteral("ajuda"), QColor(0, 90, 180)},
        {QStringLiteral("analisador"), QColor(0, 90, 180)},   {QStringLiteral("atualizar"), QColor(0, 90, 180)},
        {QStringLiteral("erro"), QColor(192, 32, 32)},        {QStringLiteral("sucesso"), QColor(33, 140, 33)},
        {QStringLiteral("advertencia"), QColor(220, 140, 0)}, {QStringLiteral("pasta"), QColor(200, 150, 40)},
        {QStringLiteral("pasta-aberta"), QColor(200, 150, 40)},
    };
    return colours.value(picture, QColor(60, 60, 60));
}

QIcon picture(const QString& name)
{
    QPixmap shape(QStringLiteral(":/app/images/dmimg/%1.png").arg(name));
    // A missing or unloadable resource gives an empty icon, which addList still stores, so later
    // indexes stay aligned.
    if (shape.isNull())
        return {};
    QPixmap coloured(shape.size());
    coloured.fill(Qt::transparent);
    QPainter p(&coloured);
    p.drawPixmap(0, 0, shape);
    // SourceIn keeps the shape's alpha and replaces its colour: every opaque pixel takes
    // colourOf(name), and transparent ones stay clear.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(coloured.rect(), colourOf(name));
    p.end();
    return QIcon(coloured);
}

// Button object names (lower case) by the action whose picture they take.
const QHash<QString, QString>& buttonActions()
{
    // Keys are lower case because buttonIcon lowers the object name first, so BtnOk and BTNOK both
    // map to confirmar.
    static const QHash<QString, QString> actions{
        {QStringLiteral("btnok"), QStringLiteral("confirmar")},
        {QStringLiteral("btnconfirma"), QStringLiteral("confirmar")},
        {QStringLiteral("btnconfirmar"), QStringLiteral("confirmar")},
        {QStringLiteral("btncancel"), QStringLiteral("cancelar")},
        {QStringLiteral("btncancela"), QStringLiteral("cancelar")},
        {QStringLiteral("btncancelar"), QStringLiteral("cancelar")},
        {QStringLiteral("btnfechar"), QStringLiteral("fechar")},
        {QStringLiteral("btnsair"), QStringLiteral("fechar")},
        {QStringLiteral("btnincluir"), QStringLiteral("incluir")},
        {QStringLiteral("btninserir"), QStringLiteral("incluir")},
        {QStringLiteral("btnnovo"), QStringLiteral("incluir")},
        {QStringLiteral("btnalterar"), QStringLiteral("alterar")},
        {QStringLiteral("btndigita"), QStringLiteral("alterar")},
        {QStringLiteral("btnexcluir"), QStringLiteral("excluir")},
        {QStringLiteral("btngravar"), QStringLiteral("gravar")},
        {QStringLiteral("btnsalvar"), QStringLiteral("gravar")},
        {QStringLiteral("btnlocalizar"), QStringLiteral("pesquisar")},
        {QStringLiteral("btnbuscar"), QStringLiteral("pesquisar")},
        {QStringLiteral("btnpesquisar"), QStringLiteral("pesquisar")},
        {QStringLiteral("btnconsultapre"), QStringLiteral("pesquisar")},
        {QStringLiteral("btnimprimir"), QStringLiteral("imprimir")},
        {QStringLiteral("btnvisualizar"), QStringLiteral("visualizar")},
        {QStringLiteral("btnlimpar"), QStringLiteral("limpar")},
        {QStringLiteral("btnajuda"), QStringLiteral("ajuda")},
        {QStringLiteral("btnanalisadorclick"), QStringLiteral("analisador")},
        {QStringLiteral("btnatualizar"), QStringLiteral("atualizar")},
        {QStringLiteral("btnassinaturas"), QStringLiteral("alterar")},
    };
    return actions;
}

} // namespace

TDMImg::TDMImg(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DMImg"));
    // Each list keeps its pictures in this order; icon(list, index) counts from 0, so index 2 of
    // Botoes is fechar.
    addList(QStringLiteral("Botoes"),
            {QStringLiteral("confirmar"), QStringLiteral("cancelar"), QStringLiteral("fechar"),
             QStringLiteral("incluir"), QStringLiteral("alterar"), QStringLiteral("excluir"), QStringLiteral("gravar"),
             QStringLiteral("pesquisar"), QStringLiteral("imprimir"), QStringLiteral("visualizar"),
             QStringLiteral("limpar"), QStringLiteral("ajuda"), QStringLiteral("analisador"),
             QStringLiteral("atualizar"), QStringLiteral("anexo")});
    addList(QStringLiteral("Navegacao"), {QStringLiteral("primeiro"), QStringLiteral("anterior"),
                                          QStringLiteral("proximo"), QStringLiteral("ultimo")});
    addList(QStringLiteral("Arvore"),
            {QStringLiteral("pasta"), QStringLiteral("pasta-aberta"), QStringLiteral("documento")});
    addList(QStringLiteral("Status"), {QStringLiteral("atualizar"), QStringLiteral("erro"), QStringLiteral("sucesso"),
                                       QStringLiteral("documento"), QStringLiteral("advertencia")});
    addList(QStringLiteral("Arquivos"), {QStringLiteral("abrir"), QStringLiteral("novo"), QStringLiteral("planilha"),
                                         QStringLiteral("documento")});
    DMImg = this;
    // A filter on the application object sees the events of every object, including buttons of
    // windows built later.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

TDMImg::~TDMImg()
{
    // The filter is removed so the application no longer calls into this object once it is gone.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    // Another instance may have replaced DMImg since; that one is left in place.
    if (DMImg == this)
        DMImg = nullptr;
}

void TDMImg::addList(const QString& name, const QStringList& pictures)
{
    QVector<QIcon> icons;
    for (const QString& p : pictures)
        icons.push_back(picture(p));
    m_order.push_back(name);
    // Adding a list under a name already used replaces its icons and names, though m_order gains
    // the name again.
    m_lists.insert(name, icons);
    m_names.insert(name, pictures);
}

QIcon TDMImg::icon(const QString& list, const QString& name) const
{
    // A name missing from the list gives indexOf -1, and value(-1) then returns an empty icon, as
    // an unknown list does.
    return icon(list, m_names.value(list).indexOf(name));
}

QIcon TDMImg::icon(const QString& list, int index) const
{
    return m_lists.value(list).value(index);
}

QIcon TDMImg::buttonIcon(const QString& objectName) const
{
    // An object name with no entry yields an empty action and so an empty icon; btnsair, for
    // example, yields fechar.
    const QString action = buttonActions().value(objectName.toLower());
    return action.isEmpty() ? QIcon() : icon(QStringLiteral("Botoes"), action);
}

void TDMImg::dressButton(QAbstractButton* button) const
{
    // An icon the window already set takes precedence; a null button is ignored.
    if (button == nullptr || !button->icon().isNull())
        return;
    const QIcon picture = buttonIcon(button->objectName());
    if (!picture.isNull())
        button->setIcon(picture);
}

bool TDMImg::eventFilter(QObject* watched, QEvent* event)
{
    // A button is dressed once, as its window first shows it.
    if (event->type() == QEvent::Show) {
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            // The flag is set before dressing, so a button whose name has no picture is not looked
            // up again on later shows.
            if (!button->property("qvDressed").toBool()) {
                button->setProperty("qvDressed", true);
                dressButton(button);
            }
        }
    }
    // The event is never consumed; it goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace app
