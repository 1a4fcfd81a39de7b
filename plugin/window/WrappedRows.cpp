#include "plugin/window/WrappedRows.h"

#include <QListView>

namespace QIR_MODEL_NS {

void WrapRows(QListView& list)
{
    list.setWordWrap(true);
    list.setTextElideMode(Qt::ElideNone);
    list.setUniformItemSizes(false);
    // Laid out again at every width, the first real one at the first showing.
    list.setResizeMode(QListView::Adjust);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace QIR_MODEL_NS
