/*
 * Checks that prepareFileDialog makes the file list of a QFileDialog name kinds of file in
 * Portuguese. Four files with typical contents are written to a temporary folder. The dialog is
 * then opened there in detail view, the test waits until its list shows all four, and it reads
 * column 2, headed "Tipo", for each file.
 */
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The folder a statement is exported to, with the kinds of file the program
// writes there.
struct TypeCase
{
    // The file's name, the bytes written into it, and the text expected in its Tipo column.
    const char* file;
    QByteArray content;
    const char* shown;
};

} // namespace

TEST(FileDialogs, TheFileListNamesTheKindsOfFileInPortuguese)
{
    const TypeCase cases[] = {
        {"ANEXO_IV.PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", "Documento PDF"},
        {"TIPO_ORGAO.XML", "<?xml version=\"1.0\"?>\n<DATAPACKET/>\n", "Documento XML"},
        {"BALANCETE_06.ZIP", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), "Pacote Zip"},
        {"LEIAME.TXT", "Arquivos do balancete\n", "Documento de Texto"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const TypeCase& c : cases) {
        QFile file(folder.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
    }

    QFileDialog dialog(nullptr, QStringLiteral("Exportar"), folder.path());
    platform::ui::prepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    // The list is looked up by object name; a null result fails the test here rather than at the
    // first use of the model.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* list = view->model();
    // The toolkit reads the folder on a thread of its own.
    QElapsedTimer waited;
    waited.start();
    // Polls for up to 10 seconds, handling events 20 ms at a time, until all four files are
    // listed.
    while (list->rowCount(view->rootIndex()) < int(std::size(cases)) && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(list->rowCount(view->rootIndex()), int(std::size(cases)));

    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QModelIndexList found = list->match(list->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                                  QString::fromLatin1(c.file), 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(list->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
        EXPECT_EQ(found.first().siblingAtColumn(2).data().toString().toStdString(), c.shown);
    }
    dialog.close();
}
