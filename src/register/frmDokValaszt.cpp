/*
 * Adapts RegisterChooser to submissions. The list comes from ChooserLists::submissionList for
 * context_.workCegkod, so WorkCegkod must already be set when the chooser builds its list. The
 * chosen code is written to context_.workDokkod. The fixed texts and control names below are
 * handed to the base class in the order its Texts expects.
 */
#include "register/frmDokValaszt.h"

#include "core/AppContext.h"
#include "register/ChooserLists.h"
#include "register/FlowValues.h"

namespace {

RegisterChooser::Texts submissionTexts() {
    return {QStringLiteral("Beadvány kiválasztása, létrehozása"),
            QStringLiteral("lwBeadvanyok"),
            QStringLiteral("cmdUjBeadvany"),
            QStringLiteral("Új beadvány"),
            QStringLiteral(
                "Ha a nyílvántartásban még nem szereplő beadványt akar készíteni, akkor nyomja meg "
                "az [Új beadvány] gombot és adja meg a beadvány nyilvántartási adatait. A "
                "[Kiválaszt] gombbal a fenti listában kijelölt beadványt választhatja ki. A "
                "[Mégsem] gombbal visszaléphet \"következmények\" nélkül."),
            QStringLiteral("Nincs kiválasztott beadvány!")};
}

}  // namespace

frmDokValaszt::frmDokValaszt(AppContext& context, QProgressBar* progress, QWidget* parent)
    : RegisterChooser(context, QStringLiteral("frmDokValaszt"), submissionTexts(), progress,
                      parent) {}

ListDefinition frmDokValaszt::listDefinition() const {
    return ChooserLists::submissionList(context_.paths(), context_.workCegkod);
}

bool frmDokValaszt::hidesNew() const {
    // The new button is hidden only for StartFlow::StoredRequest; every other flow keeps it.
    return context_.startFlow == StartFlow::StoredRequest;
}

void frmDokValaszt::takeCode(int code) {
    context_.workDokkod = code;
}
