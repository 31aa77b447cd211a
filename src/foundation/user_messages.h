// Texts of messages and hints that several windows of the merge program show, filled once at
// start-up in the user's interface language and read-only afterwards.
#pragma once

#include <QString>

namespace foundation {

struct TUserMessages
{
    QString Access_to_XML_files_is_OK;
    QString Access_to_XML_files_is_NOT_OK;
    QString An_issue_occured_while_saving_merged_file;
    QString Are_you_sure_you_want_to_continue;
    QString Colors_legend_is_shown_on_Repository_views;
    QString DeletedTask;
    QString Exported;
    QString File_locked;
    QString FilesCopied;
    QString Files_are_zipped;
    QString HintTakeLeft;
    QString HintTakeRight;
    QString HintTakeBase;
    QString HintConnectedConflict;
    QString HintTakeSourceTask;
    QString HintTakeTargetTask;
    QString Invalid_file_name;
    QString NewTask;
    QString Merge_will_be_canceled;
    QString Merge_not_possible;
    QString Merge_issue_Different_Task_Types;
    QString Merge_issue_Incompatible_Task_types;
    QString Merge_issue_Duplicate_Variable_ISNs;
    QString Merge_issue_Duplicate_ISNs;
    QString Merge_issue_More_than_128_Components;
    QString Merge_issue_Please_review_merged_output;
    QString Merge_issue_Possible_New_Parent_Tasks_In_Source_And_Target_Branch;
    QString Merge_issue_Possible_New_Parent_Task_Within_Task_Structure;
    QString Merge_issue_Forms_too_Complex_to_Merge;
    QString Merge_Single_Side_XML_DataSources;
    QString Merge_Single_Side_FramSetForms;
    QString Merge_ResolveAllTooComplexToMergeTasks;
    QString No_Missing_References_Found;
    QString No_of_Changes;
    QString No_of_Conflicts;
    QString Not_all_conflicts_are_resolved_merge_canceled_Resolve_all_conflicts_first;
    QString Please_select_valid_project_to_load;
    QString Please_select_valid_projects_to_compare;
    QString DataSourcesIndexesAndProgramHeaders;
    QString SelectFolder;
    QString Select_valid_project_file;
    QString Some_changes_will_take_effect_at_next_run_of_Veltrane;
    // Texts of the compare program's windows.
    QString All_Files;
    QString Enter_Magic_Colors_filename_here;
    QString Enter_Magic_INI_filename_here;
    QString Enter_Magic_Fonts_filename_here;
    QString File_size;
    QString Invalid_Files;
    QString Last_Modified;
    QString Magic_Colors_file;
    QString Magic_INI_file;
    QString Magic_Fonts_file;
    QString No_differences_found;
};

// The one message record of the running program; emptied by ResetUserMessages.
TUserMessages &UserMessages();
void ResetUserMessages();

// Fills every field, each fixed text and each caption translated on its own. The hints name the
// sides by the file captions of AppCtrl(), so the start-up calls this after it has set them and
// loaded the translation table.
void InitUserMessages();

// InitUserMessages, with the texts the compare program words its own way: its projects are
// chosen as files only.
void InitCompareUserMessages();

} // namespace foundation
