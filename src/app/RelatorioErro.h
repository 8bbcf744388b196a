#pragma once

#include "app/RBPrint.h"

#include <memory>

namespace platform {
class Prompter;
}

namespace platform::report {
class DataSource;
class Report;
} // namespace platform::report

// The printed error log of the last generation run ("Log de Erros" of the main
// window).
namespace app {

// `RelatorioERRO` (A4): the rows of "LOG_ERROS.XML" from `log` (STATUS,
// ARQUIVO, REGISTRO, DESCRICAO, RESOLVER, DATA, HORA) grouped by item, line and
// problem; the page header takes the client's CLNT1, ENDERE and CGC from the
// current row of `cliente` and the LOGO image from the current row of `logo`;
// the page footer names the software supplier. The sources are not owned and
// must outlive the report.
std::unique_ptr<platform::report::Report> RelatorioERRO(platform::report::DataSource& log,
                                                        platform::report::DataSource& cliente,
                                                        platform::report::DataSource& logo);

// `BtnErrosClick` of the main window: opens DM.CdsCliente (and DM.CdsLogo for
// the logo), loads "LOG_ERROS.XML" of the program's folder into CdsLOG1 and,
// when it holds a row, prints RelatorioERRO through RBPrint with `show`;
// otherwise, also when the file is missing, tells "Não há registros para
// Imprimir!!!" through `prompter`. DM must exist; an unreadable file or a
// database error reaches the caller.
void ImprimirLogErros(platform::Prompter& prompter, const ShowReport& show);

} // namespace app
