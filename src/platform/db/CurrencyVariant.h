#pragma once

#include "platform/text/Currency.h"

#include <QMetaType>

// Amounts read from and written to the database travel in QVariant as Currency.
Q_DECLARE_METATYPE(platform::Currency)
