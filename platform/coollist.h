#pragma once

#include <QListView>
#include <QStringList>

namespace qir {

class ImageList;

// The program's owner-drawn list: rows of one fixed height, each a text of
// one or more lines (CR LF or LF between them, the first line bold) beside an
// icon taken from an image list by its 1-based position, with a separate icon
// for the selected row. Selection follows the pointer (hover selection) or a
// click; a double click, a right press and the keys of a row are reported as
// signals. The rows live in a model of the list's own, a text and two numbers
// each, so a list of a hundred thousand rows stays small and fills in linear
// time.
class CoolList final : public QListView {
    Q_OBJECT
    Q_PROPERTY(bool HoverSelection READ hoverSelection WRITE setHoverSelection)
public:
    explicit CoolList(QWidget* parent = nullptr);
    ~CoolList() override;

    // The icon source; not owned, and read at every paint, so pictures added
    // to it later show at once. Null: rows show no icons.
    void SetImageList(const ImageList* images);
    const ImageList* imageList() const { return m_images; }

    // Row height and the left edge of the text, in pixels; the icon is centred
    // in the space left of the text.
    void setItemHeight(int height);
    int itemHeight() const { return m_itemHeight; }
    void setTextOffset(int offset);
    int textOffset() const { return m_textOffset; }

    void setHoverSelection(bool hover) { m_hover = hover; }
    bool hoverSelection() const { return m_hover; }

    // Appends a row; icons are positions in the image list, 0 for none.
    // Returns the new row's index.
    int AddItem(const QString& text, int icon = 0, int selectedIcon = 0);
    // Appends a row for each text, all with the same icons, as one change of
    // the list: the view lays itself out once for the lot.
    void AddItems(const QStringList& texts, int icon = 0, int selectedIcon = 0);
    // Removes every row.
    void clear();
    int count() const;
    // Empty for a row that does not exist.
    QString itemText(int row) const;
    int itemIcon(int row) const;
    int itemSelectedIcon(int row) const;

    // The selected row, or -1 when none is.
    int selectedRow() const;
    // -1 clears the selection.
    void setSelectedRow(int row);
    // Where the row is drawn in the viewport; empty for a row that does not exist.
    QRect rowRect(int row) const;

Q_SIGNALS:
    void rowDoubleClicked(int row);
    // A key that gives a character, as its character code (13 for Enter,
    // 27 for Esc); the list's own key handling still runs.
    void keyPressed(int keyAscii);
    // The right button went down; the row under the pointer (row, or -1 when
    // there is none) is already selected, so a popup opened from here acts on
    // the row the user pointed at. globalPos is the pointer on the screen.
    void rightPressed(int row, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Rows;
    Rows* m_rows;
    const ImageList* m_images = nullptr;
    int m_itemHeight = 16;
    int m_textOffset = 20;
    bool m_hover = false;
};

} // namespace qir
