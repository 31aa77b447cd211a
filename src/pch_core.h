// Precompiled for every target: the QtCore headers nearly every source uses.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>
