/*
 * Builds the drop-down for a list of code types and turns a picked row back into its type. Both
 * directions count rows in list order, so codeTypeAt needs the same list as the button.
 */
#include "pages/edit/widget/ribbon_control_tool/code_type_picker.h"

#include "manager/screen/screen_manage.h"
#include "widget/arrow_list_button.h"

template <class E>
ArrowListButton* codeTypeButton(const CodeTypeRows<E>& types, int shown, std::function<void(int)> chosen)
{
    std::vector<ArrowListModel> rows;
    for (const auto& [member, image] : types)
        rows.push_back({3, RibbonEnum::text(member), image});
    // A value that belongs to no type leaves the button's text empty.
    const auto member = RibbonEnum::fromValue<E>(shown);
    ArrowListButtonArgs args;
    args.lineHeight = uiRatio(50);
    args.listHeight = uiRatio(200);
    return bttonArrowListWidget(rows, [chosen = std::move(chosen)](int index, const QString&) { chosen(index); },
                                member.ok() ? RibbonEnum::text(member.value()) : QString(), uiRatio(300), args);
}

template <class E>
std::optional<E> codeTypeAt(const CodeTypeRows<E>& types, int index)
{
    if (index < 0 || index >= int(types.size()))
        return std::nullopt;
    // The type is looked up by its name, so a row whose name is not known gives nothing.
    const auto member = RibbonEnum::fromName<E>(RibbonEnum::text(types[size_t(index)].first));
    if (!member.ok())
        return std::nullopt;
    return member.value();
}

// The templates are defined in this source file, so another enum needs its own lines here or its
// callers will not link.
template ArrowListButton* codeTypeButton(const CodeTypeRows<BarcodeEncodingType>&, int, std::function<void(int)>);
template ArrowListButton* codeTypeButton(const CodeTypeRows<QrcodeEncodingType>&, int, std::function<void(int)>);
template std::optional<BarcodeEncodingType> codeTypeAt(const CodeTypeRows<BarcodeEncodingType>&, int);
template std::optional<QrcodeEncodingType> codeTypeAt(const CodeTypeRows<QrcodeEncodingType>&, int);
