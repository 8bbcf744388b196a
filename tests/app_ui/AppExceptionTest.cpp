#include "app/AppPrompter.h"
#include "app/TrataErros.h"
#include "app/ui/TCEQVApplication.h"
#include "app/ui/uAppExceptionWindow.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/DataSetError.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/MessageDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::RecordingPrompter;

namespace {

// --- A program of its own ----------------------------------------------------
//
// The hook lives in the application object itself, and the test program
// already has one. So the test starts this same program again with
// QV_TCEQV_CHILD set: before main() makes its application object, the child
// makes a TCEQVApplication, throws from the handlers of a running event loop,
// writes every box it is asked to show on standard output and ends when its
// loop ends.
//
// The child runs while the program's objects are still being made, before
// those of the libraries: what it calls must need none of them (the error
// translation words its boxes from functions for that reason).

// Boxes written one a line as "caption|text", line breaks made visible.
class PrintingPrompter : public platform::Prompter
{
public:
    platform::ModalResult ask(const platform::MessageRequest& request) override
    {
        QString text = request.text;
        text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
        std::printf("%s|%s\n", request.caption.toUtf8().constData(), text.toUtf8().constData());
        std::fflush(stdout);
        return platform::ModalResult::Ok;
    }
};

// A window whose own event handler fails.
class FailingWidget : public QWidget
{
protected:
    void customEvent(QEvent*) override { throw std::logic_error("vetor fora da faixa"); }
};

int runChildProgram()
{
    static int argc = 1;
    static char name[] = "qv_app_ui_tests";
    static char* argv[] = {name, nullptr};
    app::TCEQVApplication application(argc, argv);
    platform::ui::ScopedMessageDialogHandler boxes(std::make_unique<PrintingPrompter>());
    app::verificaAppException();

    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] {
        throw platform::DataSetError(QStringLiteral("CdsX: Campo 'VALOR' não encontrado"),
                                     platform::DataSetErrorKind::FieldNotFound, QStringLiteral("CdsX"),
                                     QStringLiteral("VALOR"));
    });
    FailingWidget widget;

    QTimer::singleShot(0, [] { throw platform::db::DatabaseError(QStringLiteral("duplicada"), {}, {335544665}); });
    QTimer::singleShot(0, &button, &QPushButton::click);
    QTimer::singleShot(0, [&widget] {
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        // Posted behind the window's event, so delivered after it whatever
        // the machine's load. A timer would not do: one already due when the
        // loop first looks (the child held up before it) fires in the same
        // pass as the three above, before the window's event is delivered.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                std::printf("ainda rodando\n");
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    });
    const int result = application.exec();
    std::printf("fim %d\n", result);
    return result;
}

// Runs before main() only in the child.
const bool childProgramRan = [] {
    if (!qEnvironmentVariableIsSet("QV_TCEQV_CHILD"))
        return false;
    const int result = runChildProgram();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
}();

TEST(TCEQVApplication, AnExceptionFromAnEventHandlerReachesAppExceptionAndTheProgramGoesOn)
{
    ASSERT_FALSE(childProgramRan);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QV_TCEQV_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForFinished(60000)) << child.errorString().toStdString();
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromUtf8(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << err.toStdString();

    const QStringList expected = {
        QStringLiteral("Atenção|Chave Primária já existente. Regitro não pode ser duplicado"),
        QStringLiteral("ERRO DE ESTRUTURA|O Campo \"VALOR\" não foi encontrado na tabela CdsX!! \\rAtualize a "
                       "estrutura dos arquivos!!!\\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização "
                       "da Base de Dados\" !!!\\r\\r"),
        QStringLiteral("Atenção|O seguinte erro ocorreu...\\rErro:vetor fora da faixa"),
        QStringLiteral("ainda rodando"),
        QStringLiteral("fim 0"),
    };
    EXPECT_EQ(out.split(u'\n', Qt::SkipEmptyParts), expected) << out.toStdString() << err.toStdString();
    // The fault of the program is not lost: it names itself on standard error.
    EXPECT_TRUE(err.contains(QStringLiteral("std::logic_error"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("vetor fora da faixa"))) << err.toStdString();
}

// --- The window in this program ---------------------------------------------

class AppExceptionWindow : public ::testing::Test
{
protected:
    void TearDown() override
    {
        delete app::frmAppException;
        app::TCEQVApplication::setExceptionHandler(nullptr);
    }

    RecordingPrompter* boxes = new RecordingPrompter;
    platform::ui::ScopedMessageDialogHandler guard{std::unique_ptr<RecordingPrompter>(boxes)};
};

TEST_F(AppExceptionWindow, VerificaAppExceptionCreatesTheOneHiddenInstanceAndInstallsIt)
{
    ASSERT_EQ(app::frmAppException, nullptr);
    app::verificaAppException();
    ASSERT_NE(app::frmAppException, nullptr);
    app::TfrmAppException* first = app::frmAppException;
    EXPECT_EQ(first->objectName(), QStringLiteral("frmAppException"));
    EXPECT_EQ(first->parent(), QCoreApplication::instance());
    EXPECT_TRUE(app::TCEQVApplication::hasExceptionHandler());

    app::verificaAppException();
    EXPECT_EQ(app::frmAppException, first);

    app::TCEQVApplication::handleException(
        nullptr, std::make_exception_ptr(platform::ConversionError(QStringLiteral("'3x' não é um número"))));
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->last().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->last().type, platform::MessageType::Information);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão "
                                                 "dentro da faixa permitida! O seguinte Erro Ocorreu: '3x' não é um "
                                                 "número"));
}

TEST_F(AppExceptionWindow, TheFirstLookAtTheIniFileInstallsIt)
{
    app::setAppExceptionInstaller(&app::verificaAppException);
    app::camIniUsuario(QStringLiteral("KLAV.INI"), false);
    app::setAppExceptionInstaller(nullptr);
    EXPECT_NE(app::frmAppException, nullptr);
    EXPECT_TRUE(app::TCEQVApplication::hasExceptionHandler());
}

TEST_F(AppExceptionWindow, ALostConnectionIsMadeAnewAfterTheBox)
{
    app::TfrmAppException window;
    int reconnects = 0;
    std::size_t boxesBeforeReconnect = 0;
    window.setReconnect([&] {
        ++reconnects;
        boxesBeforeReconnect = boxes->count();
    });
    const QString lost = QStringLiteral("Unable to complete network request to host \"srv\".");
    window.AppException(nullptr, std::make_exception_ptr(platform::db::DatabaseError(lost, lost, {335544721})));
    EXPECT_EQ(reconnects, 1);
    EXPECT_EQ(boxesBeforeReconnect, 1u);
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->last().text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r\rDetalhe técnico: ") + lost);

    window.AppException(nullptr,
                        std::make_exception_ptr(platform::db::DatabaseError(QStringLiteral("x"), {}, {335544665})));
    EXPECT_EQ(reconnects, 1);
}

TEST_F(AppExceptionWindow, AReconnectionThatFailsAddsNoSecondBox)
{
    app::TfrmAppException window;
    window.setReconnect([] {
        throw platform::db::DatabaseError(QStringLiteral("Unable to complete network request to host \"srv\"."));
    });
    testing::internal::CaptureStderr();
    window.AppException(nullptr, std::make_exception_ptr(platform::Error(QStringLiteral("unable to complete"))));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes->count(), 1u);
    EXPECT_NE(err.find("srv"), std::string::npos) << err;
}

TEST_F(AppExceptionWindow, ADatasetErrorWithoutMessageShowsNothing)
{
    app::TfrmAppException window;
    window.AppException(nullptr, std::make_exception_ptr(platform::DataSetError(QString())));
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(AppExceptionWindow, AProgramFaultGoesToStandardErrorAndToTheUser)
{
    app::TfrmAppException window;
    testing::internal::CaptureStderr();
    window.AppException(nullptr, std::make_exception_ptr(std::out_of_range("indice 7")));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("std::out_of_range"), std::string::npos) << err;
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->last().text, QStringLiteral("O seguinte erro ocorreu...\rErro:indice 7"));
}

} // namespace
