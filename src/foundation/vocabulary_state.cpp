/*
 * Owns the program's one vocabulary state, which a reset replaces with a default-constructed one.
 */
#include "foundation/vocabulary_state.h"

namespace foundation {

namespace {

VocabularyState vocabularyState;

} // namespace

void VocabularyState::reset()
{
    *this = VocabularyState();
}

VocabularyState &Vocabulary()
{
    return vocabularyState;
}

} // namespace foundation
