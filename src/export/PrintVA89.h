#pragma once

#include <optional>

class AppContext;
class PrintProgress;

// The print pages of this program run: the TEÁOR items of a submission laid out
// five to a row of the shared table VA8_9 in LAPOK.MDB, each row marked with the
// run's entry code so that program copies printing at the same time never touch
// each other's pages.

// Replaces the run's page rows with pages built from the live items whose
// sequence numbers lie in first..last. Reports its failures itself; after a
// failure the run has no page rows.
bool PrintVA89Fill(AppContext& context, int dokkod, std::optional<int> first,
                   std::optional<int> last, PrintProgress* progress = nullptr);

// Deletes the run's page rows; reports its failure itself.
bool PrintVA89Clear(AppContext& context);

// The items in one page row.
inline constexpr int kItemsPerPage = 5;
