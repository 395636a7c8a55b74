#include "ui/named.h"

#include "ui/jalali_date_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace {

// Marks a label whose text is a value under a caption.
const char* const kShowsValue = "shows_value";

// What a screen reader learns of a value label: its caption as name and the text it shows as
// description. Qt's own label interface names a label after its text and offers nothing else to
// read, so a caption given as name would hide the value. The text is read when asked, so it is
// always the value shown.
class ValueLabelInterface final : public QAccessibleWidget
{
public:
    explicit ValueLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* value_label_interface(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || !label->property(kShowsValue).toBool())
        return nullptr;
    return new ValueLabelInterface(label);
}

void keep_value_readable(QLabel* label)
{
    static const bool installed = [] {
        QAccessible::installFactory(&value_label_interface);
        return true;
    }();
    Q_UNUSED(installed)
    label->setProperty(kShowsValue, true);
    // A label announces its first text while it is made; when a screen reader listens, Qt
    // makes the label's interface then and keeps it. Dropped, it is made again as ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
    if (made && !dynamic_cast<ValueLabelInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

QString caption_text(const QString& caption)
{
    QString text = caption.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

void set_caption(QWidget* widget, const QString& caption)
{
    const QString name = caption_text(caption);
    if (auto* label = qobject_cast<QLabel*>(widget))
        keep_value_readable(label);
    else if (auto* date = qobject_cast<JalaliDateEdit*>(widget))
        date->set_accessible_name(name);
    widget->setAccessibleName(name);
}

QLabel* caption_for(QLabel* label, QWidget* field)
{
    set_caption(field, label->text());
    label->setBuddy(field);
    return label;
}
