#pragma once

#include <QLabel>

namespace qir {

// A label that stands for an address: blue (RGB(0, 0, 255)) and underlined,
// with a hand pointer over it and the address as its tooltip. A click with the
// left button opens the target (the address, or "mailto:" and the address)
// through the dialog services.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // The caption stays as it is; an empty target makes a plain label of it.
    void setLink(const QString& address, const QString& target);
    QString address() const { return toolTip(); }
    QString target() const { return m_target; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_target;
    bool m_pressed = false;
};

// An address as a link shows it: without the scheme in front.
QString ShownAddress(const QString& address);

} // namespace qir
