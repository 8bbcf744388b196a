#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractButton;

namespace app {

// `TDMImg` (unit `UImg`, the global `DMImg`): the image module of the
// windows, made by the program after the data module and before the main
// window. It holds named lists of 16 x 16 pictures (Qt resources under
// ":/app/images/dmimg/", symbolic icons of the freely licensed Adwaita set of
// Debian, coloured here), and gives the windows' buttons their pictures:
// every push button named by the system's convention (`BtnConfirma`,
// `BtnFechar`, `BtnIncluir`, ...) that has no picture of its own gets the
// list "Botoes" picture of its action when it is first shown.
//
// The lists, in index order:
//   "Botoes"    confirmar, cancelar, fechar, incluir, alterar, excluir, gravar,
//               pesquisar, imprimir, visualizar, limpar, ajuda, analisador,
//               atualizar, anexo
//   "Navegacao" primeiro, anterior, proximo, ultimo
//   "Arvore"    pasta, pasta-aberta, documento
//   "Status"    atualizar, erro, sucesso, documento, advertencia (a run's
//               file list: in progress, with errors, success, empty, warnings)
//   "Arquivos"  abrir, novo, planilha, documento
class TDMImg : public QObject
{
    Q_OBJECT

public:
    // Installs itself as `DMImg` and dresses the buttons of every window.
    explicit TDMImg(QObject* parent = nullptr);
    ~TDMImg() override;

    QStringList listNames() const { return m_order; }
    // The pictures of a list in index order; empty for an unknown list.
    QVector<QIcon> list(const QString& name) const { return m_lists.value(name); }
    // A picture by list and name, or a null icon.
    QIcon icon(const QString& list, const QString& name) const;
    QIcon icon(const QString& list, int index) const;
    QStringList names(const QString& list) const { return m_names.value(list); }

    // The picture a button of that object name takes (list "Botoes"), or a
    // null icon when the name names no known action.
    QIcon buttonIcon(const QString& objectName) const;
    // Gives the button its picture when it has none.
    void dressButton(QAbstractButton* button) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addList(const QString& name, const QStringList& pictures);

    QStringList m_order;
    QHash<QString, QVector<QIcon>> m_lists;
    QHash<QString, QStringList> m_names;
};

extern TDMImg* DMImg;

} // namespace app
