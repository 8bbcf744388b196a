#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QVector>
#include <QWidget>

class QPainter;

namespace components {

// A list of pictures of one size that controls draw from by index. Pictures
// added while a transparent colour is set have that colour left out. Controls
// that use the list follow its changes.
class ImageList : public QObject
{
    Q_OBJECT

public:
    ImageList(int width, int height, QObject* parent = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return static_cast<int>(m_images.size()); }
    QPixmap image(int index) const { return m_images.value(index); }

    // Pixels of this colour in pictures added afterwards are not drawn; an
    // invalid colour keeps every pixel.
    void setTransparentColor(const QColor& colour) { m_transparent = colour; }
    QColor transparentColor() const { return m_transparent; }

    // The picture is scaled to the list's size. Returns its index.
    int add(const QPixmap& picture);
    void replace(int index, const QPixmap& picture);
    void remove(int index);
    void clear();

Q_SIGNALS:
    void changed();

private:
    QPixmap prepared(const QPixmap& picture) const;

    int m_width;
    int m_height;
    QColor m_transparent;
    QVector<QPixmap> m_images;
};

// `TEvCheckBox` (unit `ECkBox`): a check box that draws its own mark, either a
// picture of an image list (one each for checked, unchecked and being
// pressed) or, without pictures, a 13 x 13 box with a green fill and a white
// tick, and its caption beside it: embossed when disabled, with a focus
// rectangle when focused. A click toggles it.
class TEvCheckBox : public QWidget
{
    Q_OBJECT

public:
    enum TAlignment
    {
        taLeftJustify,  // caption on the left, mark at the right edge
        taRightJustify, // mark on the left, caption to its right
    };
    Q_ENUM(TAlignment)

    // What the mark shows.
    enum MarkState
    {
        msChecked,
        msUnchecked,
        msPressed,
    };
    Q_ENUM(MarkState)

    // 120 x 17 pixels, unchecked, right justify, in the tab order.
    explicit TEvCheckBox(QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    void setChecked(bool checked);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The fill behind mark and caption; the button face by default.
    QColor Color() const { return m_color; }
    void setColor(const QColor& colour);
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop);

    // Assigning a list sets the three indexes to 0, 1 and 2; removing it (or
    // the list's end) sets them to -1.
    ImageList* Glyphs() const { return m_glyphs; }
    void setGlyphs(ImageList* glyphs);
    // The pictures for checked, unchecked and pressed. An index without a list,
    // or not below the list's count, becomes -1 (the drawn box).
    int IndexChecked() const { return m_indexChecked; }
    void setIndexChecked(int index);
    int IndexUnchecked() const { return m_indexUnchecked; }
    void setIndexUnchecked(int index);
    int IndexTranslate() const { return m_indexTranslate; }
    void setIndexTranslate(int index);
    // Show the pressed look while the mouse button or the space key is down.
    bool ShowTranslate() const { return m_showTranslate; }
    void setShowTranslate(bool show);

    // ---- how the control draws itself now
    MarkState markState() const;
    // The picture drawn for the state, or -1 when the box is drawn.
    int pictureIndex() const;
    QRect markRect() const;
    QRect captionRect() const;
    // The 13 x 13 box within the mark area.
    QRect boxRect() const;

    // Toggles the box, raises clicked(), takes the focus and repaints, as a
    // click of the mouse does.
    void Click();

    // Room for the mark, the gap and the caption on one line.
    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    int markWidth() const;
    bool canFocus() const;
    int validIndex(int index) const;
    void adjustHeight();
    void glyphsChanged();
    void updateShortcut();
    void setPressing(bool pressing);
    void drawBox(QPainter& painter) const;
    void drawCaption(QPainter& painter) const;

    bool m_checked = false;
    TAlignment m_alignment = taRightJustify;
    QString m_caption;
    QColor m_color;
    bool m_tabStop = true;
    QPointer<ImageList> m_glyphs;
    int m_indexChecked = -1;
    int m_indexUnchecked = -1;
    int m_indexTranslate = -1;
    bool m_showTranslate = true;
    // Between the button (or space) going down and coming up.
    bool m_pressing = false;
    int m_shortcutId = 0;
};

} // namespace components
