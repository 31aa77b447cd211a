/*
 * Keeps the single loading workspace, hands it out by reference, and lets a scope swap its reading
 * rules and put the earlier ones back.
 */
#include "model/loading/workspace.h"

namespace model {

namespace {

LoadingWorkspace g_loadingWorkspace;

} // namespace

void LoadingWorkspace::reset()
{
    *this = LoadingWorkspace {};
}

void LoadingWorkspace::releaseSharedTexts()
{
    nameTexts = NameTexts {};
    valueTexts = ValueTexts {};
}

LoadingWorkspace &loadingWorkspace()
{
    return g_loadingWorkspace;
}

ReadingRules &CurrentReadingRules()
{
    return g_loadingWorkspace.load.rules;
}

ScopedReadingRules::ScopedReadingRules(const ReadingRules &aRules)
    : m_previous(CurrentReadingRules())
{
    CurrentReadingRules() = aRules;
}

// Nested scopes must end in reverse order, or outdated rules come back.
ScopedReadingRules::~ScopedReadingRules()
{
    CurrentReadingRules() = m_previous;
}

} // namespace model
