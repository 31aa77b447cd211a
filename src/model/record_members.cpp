// The large records' constructors, copies and destructors, compiled once for every layer.
#include "model/comp_data.h"
#include "records/compare_records.h"

namespace records {

// The macro stands inside namespace records because members defined outside their class must sit
// in a namespace that encloses it. Each type is named once across the program, since a second line
// for it would define the same members again and break the build.
RECORD_MEMBERS_DEFINED(TLogicLineColumn);
RECORD_MEMBERS_DEFINED(TMagic_Component);
RECORD_MEMBERS_DEFINED(TTable);
RECORD_MEMBERS_DEFINED(TTable_Field);
RECORD_MEMBERS_DEFINED(TTable_Key);
// The relationship reader sizes its array by copying one default-built row into every slot, so it
// needs both the default constructor and the copy of this record.
RECORD_MEMBERS_DEFINED(TDataRepositoryRelationship);
RECORD_MEMBERS_DEFINED(TTable_Foreign_Key);
RECORD_MEMBERS_DEFINED(TDisplay);
RECORD_MEMBERS_DEFINED(TTag);
RECORD_MEMBERS_DEFINED(TOperation_Invoke);
RECORD_MEMBERS_DEFINED(TOperation_Call_Task);
RECORD_MEMBERS_DEFINED(TOperation_Select);
RECORD_MEMBERS_DEFINED(TOperation_Link);
RECORD_MEMBERS_DEFINED(TBreak_Level);
RECORD_MEMBERS_DEFINED(TOperation_Verify);
RECORD_MEMBERS_DEFINED(TOperation_Raise_Event);
RECORD_MEMBERS_DEFINED(TOperation_Update);
RECORD_MEMBERS_DEFINED(TOperation_Input_Form);
RECORD_MEMBERS_DEFINED(TOperation_Block);
RECORD_MEMBERS_DEFINED(TOperation_Output_Form);
RECORD_MEMBERS_DEFINED(TOperation_Evaluate);
RECORD_MEMBERS_DEFINED(TOperation_Declare);
RECORD_MEMBERS_DEFINED(TTask);
RECORD_MEMBERS_DEFINED(TProgram);
RECORD_MEMBERS_DEFINED(TIOFile);
RECORD_MEMBERS_DEFINED(TVirtual_Field);
RECORD_MEMBERS_DEFINED(TDBTable);
RECORD_MEMBERS_DEFINED(TEvent);
RECORD_MEMBERS_DEFINED(TRange_Field);
RECORD_MEMBERS_DEFINED(TSort_Variable);
RECORD_MEMBERS_DEFINED(TVirtual_Field_Property);
RECORD_MEMBERS_DEFINED(THelp);
RECORD_MEMBERS_DEFINED(TModel);
RECORD_MEMBERS_DEFINED(TRight);
RECORD_MEMBERS_DEFINED(TMenu_Arguments);

} // namespace records

namespace model {

// TComp_Data belongs to model, not records, so its line needs this separate namespace block.
RECORD_MEMBERS_DEFINED(TComp_Data);

} // namespace model
