#pragma once

#include "generation/RunHost.h"

#include <QString>

namespace generation {

// The "DIARIO TCE" dialog of the payment checks of a monthly run: an
// information box titled "DIARIO TCE" with the buttons "&Vou efetuar!" (Yes)
// and "&Já efetuei!" (No), from the left in that order, each 80 pixels wide or
// as wide as its caption needs, without stock pictures, with the hand-point
// cursor.
// It goes through the message service (platform::ui), so tests answer it:
// Yes is VouEfetuar, No is JaEfetuei, and a box closed with its window button
// (Cancel) gives no answer, Fechado. The generation window answers
// RunHost::askDiarioTce with it.
DiarioTceAnswer DiarioTce(const QString& texto);

} // namespace generation
