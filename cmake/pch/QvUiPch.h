// Precompiled header of the window libraries and the programs: the engine
// libraries' one plus the Qt Gui and Qt Widgets headers most windows include.
#pragma once

#include "QvCorePch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
