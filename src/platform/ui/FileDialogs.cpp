#include "platform/ui/FileDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace platform::ui {

namespace {

const QLocale& brasil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// The Portuguese name of a kind of file ("Documento PDF") as the desktop's
// file-type database gives it, or "" when it has none. The toolkit names the
// kind in the language of the process's default locale (English here,
// whatever the dialog's locale), so the Brazilian name is read from the
// database's own entry of that type.
QString portugueseTypeName(const QMimeType& type)
{
    const QString entry =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime/%1.xml").arg(type.name()));
    QFile file(entry);
    if (entry.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QString brazilian;
    QString portuguese;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"comment")
            continue;
        const QString language = xml.attributes().value(QStringLiteral("xml:lang")).toString();
        const QString text = xml.readElementText().trimmed();
        if (language == u"pt_BR")
            brazilian = text;
        else if (language == u"pt")
            portuguese = text;
    }
    return brazilian.isEmpty() ? portuguese : brazilian;
}

// The file list as the dialog's model shows it, with what the toolkit
// writes in the machine's locale (month names, "Folder", the kinds of file)
// in Portuguese.
class PortugueseFileList : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        switch (index.column()) {
        case 1:
            return info.isDir() ? QString() : brasil().formattedDataSize(info.size());
        case 2:
            return info.isDir() ? QStringLiteral("Pasta") : typeName(info, index, role);
        case 3:
            return brasil().toString(files->lastModified(source), QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            switch (section) {
            case 0:
                return QStringLiteral("Nome");
            case 1:
                return QStringLiteral("Tamanho");
            case 2:
                return QStringLiteral("Tipo");
            case 3:
                return QStringLiteral("Data de Modificação");
            default:
                break;
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    QVariant typeName(const QFileInfo& info, const QModelIndex& index, int role) const
    {
        const QMimeType type = m_types.mimeTypeForFile(info);
        auto known = m_typeNames.constFind(type.name());
        if (known == m_typeNames.constEnd())
            known = m_typeNames.insert(type.name(), portugueseTypeName(type));
        // A kind the database has no Portuguese name for keeps the toolkit's.
        return known->isEmpty() ? QIdentityProxyModel::data(index, role) : QVariant(*known);
    }

    QMimeDatabase m_types;
    // One reading of the database per kind of file, not per row painted.
    mutable QHash<QString, QString> m_typeNames;
};

} // namespace

void prepareFileDialog(QFileDialog& dialog)
{
    // The desktop's own dialog would speak the desktop's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLocale(brasil());
    dialog.setProxyModel(new PortugueseFileList(&dialog));
}

QString chooseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    QFileDialog dialog(parent, caption, start);
    prepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filters,
                       QString* selectedFilter)
{
    QFileDialog dialog(parent, caption, path, filters);
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(path);
    if (selectedFilter != nullptr && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter != nullptr)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

} // namespace platform::ui
