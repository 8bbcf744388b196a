#pragma once

#include "platform/report/Document.h"

#include <QString>

// A laid-out document as text, one line per page, band and drawing order, with
// positions in millimetres to a tenth: what the statements' golden files hold.
//
//   page 1 of 2 297.0x210.0
//    band PageHeader 10.0,10.0 277.0x31.0
//     text PpTitulo1 64.3,16.5 "TCE QV - SUBANEXO IV - ..."
//     rect PpQuadro 10.0,41.0 277.0x4.5 brush #c0dcc0
//     line LinhaRodape 10.0,195.0 287.0,195.0
//
// Text positions are the left end of the line's box and its top.
namespace statements {

QString dumpDocument(const platform::report::Document& document);

} // namespace statements
