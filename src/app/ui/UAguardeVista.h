#pragma once

#include <QDialog>

class QLabel;

namespace components {
class TEvGauge;
}

namespace app {

// The wait window shown around long work: borderless, centred on the screen,
// slightly see-through, with a picture, the caption "Aguarde..." and a bar
// gauge. The gauge stays hidden unless the caller gave it a range (a
// MaxValue other than 1) before showing the window. Esc does not dismiss it:
// it stands for work that is still running, and only its caller hides it.
class TfrmAguardeVista : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    QLabel* Img() const { return m_img; }
    QLabel* lblCaption() const { return m_lblCaption; }
    components::TEvGauge* PROGRESS() const { return m_progress; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_img;
    QLabel* m_lblCaption;
    components::TEvGauge* m_progress;
};

} // namespace app
