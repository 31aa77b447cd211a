#pragma once
// The texts the repository trees show, turned from the raw values the fills stored: folder
// numbers become folder names where the sources keep folders by number, a component's service
// type becomes its word, and a menu entry shows its type with what it runs (the program, the
// event or the command) and the name of its access key. Works in place on both sides' lists,
// the left side first; no mark changes.

namespace compare_app::compare {

void FillRepositoryDisplayColumns();

} // namespace compare_app::compare
