/*
 * Creates dialog labels at fixed places. Wrapped text sits at the top and one-line text is centred
 * vertically, combined with the caller's horizontal alignment.
 */
#include "plugin/dialogs/DialogLabel.h"

#include <QLabel>

namespace QIR_MODEL_NS {

QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry, bool wrap,
                    Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setWordWrap(wrap);
    label->setAlignment(alignment | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    return label;
}

} // namespace QIR_MODEL_NS
