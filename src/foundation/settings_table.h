// The settings table: which registry values are bound to which controls of the main window and
// to which line colours, loaded when the main window starts and saved when it closes. The table
// reaches controls and colours by name through TRegBindings, so that it needs no window.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class QSettings;

namespace foundation {

enum TRegSetType : std::uint8_t {
    rsAny,
    rsMenuBtn,
    rsLabel,
    rsComboBox,
    rsCheckBox,
    rsHtmlCheckBox,
    rsButton,
    rsRadioBtn,
    rsInteger,
    rsEdit
};

// The values the table binds to, by the names of the main window's controls
// ("cbLoadSupportingFiles") and of the colour settings ("ChangedColor"). The main window implements
// it over its controls; MergeOptions and tests implement it over plain values.
class TRegBindings
{
public:
    virtual ~TRegBindings() = default;
    virtual bool hasControl(const QString &aControlName) const = 0;
    // Down state of a ribbon button, checked state of a check box or radio button.
    virtual bool isChecked(const QString &aControlName) const = 0;
    virtual void setChecked(const QString &aControlName, bool aChecked) = 0;
    virtual QString controlText(const QString &aControlName) const = 0;
    virtual void setControlText(const QString &aControlName, const QString &aText) = 0;
    // Colours in the stored blue-green-red integer form.
    virtual int colorSetting(const QString &aColorName) const = 0;
    virtual void setColorSetting(const QString &aColorName, int aValue) = 0;
};

// The component projects list (name and path of each entry), owned by the project store.
class TComponentProjectList
{
public:
    virtual ~TComponentProjectList() = default;
    virtual int count() const = 0;
    // Existing entries keep their other fields; new ones start empty.
    virtual void resize(int aCount) = 0;
    virtual QString name(int aIndex) const = 0;
    virtual QString path(int aIndex) const = 0;
    virtual void setNameAndPath(int aIndex, const QString &aName, const QString &aPath) = 0;
};

// Adapts any list of records with Name and Path fields.
template<class List> class ComponentProjectListOf : public TComponentProjectList
{
public:
    explicit ComponentProjectListOf(List &aList)
        : m_list(aList)
    { }
    int count() const override { return int(m_list.size()); }
    void resize(int aCount) override { m_list.resize(aCount); }
    QString name(int aIndex) const override { return m_list[aIndex].Name; }
    QString path(int aIndex) const override { return m_list[aIndex].Path; }
    void setNameAndPath(int aIndex, const QString &aName, const QString &aPath) override
    {
        m_list[aIndex].Name = aName;
        m_list[aIndex].Path = aPath;
    }

private:
    List &m_list;
};

struct TRegSet
{
    TRegSetType RSType = rsAny;
    QString RSControl; // name of the bound control; empty when none is bound
    QString RSName; // registry value name
    QString RSDefVal; // check boxes: "1" or empty, used when the value is absent
    int RSGlobalInt = 0; // colour rows: the colour's value when the table was built

    static TRegSet New(TRegSetType aRSType, const QString &aRSControl, const QString &aRSName,
                       const QString &aRSDefVal);
    static TRegSet New(TRegSetType aRSType, const QString &aRSControl, const QString &aRSName);
    static TRegSet New(TRegSetType aRSType, int aVariable, const QString &aRSName);
};

struct TUserSettings
{
    QString LoadSupportingFiles;
    QString ShowOnEveryRun;
};

struct TSettingsTable
{
    QList<TRegSet> RegistrySettings;
    TUserSettings UserSettings;
    TRegBindings *Bindings = nullptr; // set by BuildRegistrySettingsList
    TComponentProjectList *ComponentProjects = nullptr; // set by the project store's owner
    // Put before the component list's value names: each program keeps its own names.
    QString ComponentValuePrefix;
};

TSettingsTable &SettingsTable();
void ResetSettingsTable();

void InitUserSettingNames();
// Builds the table over aBindings; colour rows take the colours' current values.
void BuildRegistrySettingsList(TRegBindings &aBindings);
void SetComponentProjectList(TComponentProjectList *aList);

// Applies every row from the registry, then reads the component project list. An error ends
// the load; what was applied stays. False when the load ended early.
bool LoadRegistrySettings();
// Writes every row (a failing row is skipped) and rewrites the component project list; false
// when rewriting that list failed.
bool SaveRegistrySettings();

// Reads the component project list from the key; a count that is absent or not positive leaves
// the list unchanged.
void LoadComponentProjectsList(QSettings &aKey);
void LoadComponentProjectsFromRegistry();

} // namespace foundation
