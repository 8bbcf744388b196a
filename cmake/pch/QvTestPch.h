// Precompiled header of the test programs of engine libraries: the engine
// libraries' one plus GoogleTest.
#pragma once

#include "QvCorePch.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
