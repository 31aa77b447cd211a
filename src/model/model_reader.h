// Reader of the models repository: models with their properties, per-style sub-properties and
// event triggers; the pass that resolves sub-model references after the file; and the lookups
// of models and model properties made while other sources are read.
#pragma once

#include "model/load_progress.h"

#include <QString>

#include <pugixml.hpp>

namespace model {

// Reads every child of a Models element into the current Models (from row 1) and the three
// property arrays. Sets the model counter to 1 and the Model_Properties counter to 0 first;
// leaves the model counter at the last model + 1. Nothing in it asks the user; a load that
// was cancelled before it (aCourse) reads no model.
void ReadModelsXML(const pugi::xml_node &aModels, LoadCourse aCourse = LoadCourse::Continue);

// One child (PropertyList, Comment ...) of the model being read.
void ReadModelChildXML(const pugi::xml_node &aChild);
// Appends one Model_Properties row for a property element of the model being read.
void ReadModelPropertyXML(const pugi::xml_node &aProperty);
// Reads the children of the property's first child as sub-properties of the row just written.
void ReadModelSubPropertiesXML(const pugi::xml_node &aProperty);
// Appends one Model_Triggers row for a RaiseEvent element; aSubPropertyID is 0 for a trigger of
// the property itself.
void ReadModelTriggerXML(const pugi::xml_node &aRaiseEvent, int aSubPropertyID);

// After the file: a sub-model reference of the project itself becomes the model's id.
void ResolveModelPropertyReferences();

// "5" for FIELD_LOGICAL, "##/##/####" for FIELD_DATE, "HH:MM:SS" for FIELD_TIME; else empty.
QString GetDefaultPictureByAttribute(const QString &aAttribute);
// The default picture of the current model's attribute; empty for a model outside Models.
QString GetLegacyModelDefaultPicture(int aModel);

} // namespace model
