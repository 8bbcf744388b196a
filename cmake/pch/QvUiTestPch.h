// Precompiled header of the test programs that start a QApplication: the
// window libraries' one plus GoogleTest.
#pragma once

#include "QvUiPch.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
