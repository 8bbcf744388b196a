#pragma once

#include "app/ui/RegistryWindow.h"

// The data-entry windows of the ten typed annexes that the hub's "Digitação"
// opens (items 6, 7, 21, 22 and 26 to 31 of "Anexos (I.N. 35/2011)"): each a
// registry over the data module's data set of its annex (`DM.CdsVII` ...
// `DM.CdsXXXIV`), with the fields, checks and grid of its annex. The monthly
// ones store the typed month with two digits and the exercise year of the
// client row. Annexes VII and VIII fill themselves through the hub's
// `MontaDadosAnexos`, annex XXXII through its own fill from the settled
// expenditure; annex XXXI numbers its rows itself.
namespace statements {

class TFrmDigVII : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigVII(QWidget* parent = nullptr);
};

class TFrmDigVIII : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigVIII(QWidget* parent = nullptr);
};

class TFrmDigXXIV : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigXXIV(QWidget* parent = nullptr);
};

class TFrmDigXXV : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigXXV(QWidget* parent = nullptr);
};

class TFrmDigXXIX : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigXXIX(QWidget* parent = nullptr);
};

class TFrmDigXXX : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigXXX(QWidget* parent = nullptr);
};

class TFrmDigXXXI : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigXXXI(QWidget* parent = nullptr);
    // The number of a new row: the largest CODIGO of the table plus one (1
    // for an empty table).
    static int AchaProxRegistro();
};

class TFrmDigXXXII : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigXXXII(QWidget* parent = nullptr);
};

class TFrmDigXXXIII : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigXXXIII(QWidget* parent = nullptr);
};

class TFrmDigXXXIV : public app::RegistryWindow
{
    Q_OBJECT
public:
    explicit TFrmDigXXXIV(QWidget* parent = nullptr);
};

// Registers the ten windows under their items of the hub's annex list.
void registraDigitacaoAnexos();

} // namespace statements
