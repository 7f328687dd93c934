/*
 * Fills in the defaults of a text style and turns a style into a QFont; line height and decoration
 * colour stay in the style, since QFont carries neither.
 */
#include "widget/app_text_style.h"

#include "manager/screen/screen_manage.h"
#include "widget/app_fonts.h"

QFont AppTextStyle::font() const
{
    QFont f(fontFamily);
    // QFont accepts only positive pixel sizes, so 0.4, which rounds to 0, becomes 1.
    f.setPixelSize(qMax(1, qRound(fontSize)));
    f.setWeight(QFont::Weight(fontWeight));
    f.setUnderline(decoration == Decoration::Underline);
    f.setStrikeOut(decoration == Decoration::LineThrough);
    // Comes last because the check depends on the family and weight set above.
    return withScriptCoverage(f);
}

AppTextStyle appTextStyle(const AppTextStyleArgs& args)
{
    AppTextStyle style;
    style.fontFamily = QString::fromLatin1(kAppFontFamily);
    style.color = args.color.value_or(0xFF282828);
    style.fontSize = args.fontSize ? *args.fontSize : uiRatio(14);
    style.fontWeight = args.fontWeight.value_or(400);
    style.height = args.height;
    style.decoration = args.decoration.value_or(AppTextStyle::Decoration::None);
    style.decorationColor = args.decorationColor;
    return style;
}
