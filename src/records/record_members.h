#pragma once
// The large records declare their constructors, copies and destructor here and have them
// compiled once (model/record_members.cpp). Written inline, each source that fills, copies or
// drops an array of them compiled them again, a few hundred member calls each: most of the
// build's time went there.
//
// Every member of such a record has an initialiser or a constructor of its own, so a record
// made with T{} still starts out zeroed.

#define RECORD_MEMBERS_MADE_ONCE(Type)                                                             \
    Type();                                                                                        \
    Type(const Type &);                                                                            \
    Type(Type &&) noexcept;                                                                        \
    Type &operator=(const Type &);                                                                 \
    Type &operator=(Type &&) noexcept;                                                             \
    ~Type()

#define RECORD_MEMBERS_DEFINED(Type)                                                               \
    Type::Type() = default;                                                                        \
    Type::Type(const Type &) = default;                                                            \
    Type::Type(Type &&) noexcept = default;                                                        \
    Type &Type::operator=(const Type &) = default;                                                 \
    Type &Type::operator=(Type &&) noexcept = default;                                             \
    Type::~Type() = default
