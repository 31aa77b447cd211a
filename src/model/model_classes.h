// Display words for the class and attribute of loaded models.
#pragma once

namespace model {

// Rewrites MClass and Attribute of every current model into display words, once after a
// project's repositories are read. Each of three stages tests the class text as loaded for a
// list of patterns (case-sensitive, first match wins): the first sets the class, the second
// the attribute, the third both (form classes).
void TranslateModelClasses();

} // namespace model
