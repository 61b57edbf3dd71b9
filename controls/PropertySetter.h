#pragma once
// The one shape of the controls' plain property setters: store a changed
// value, then refresh (Invalidate, Repaint or the control's own update).
#define FC_PROPERTY_SETTER(Class, Name, Type, Field, Refresh)                                                \
    void Class::Set##Name(Type value)                                                                        \
    {                                                                                                        \
        if (value == Field)                                                                                  \
            return;                                                                                          \
        Field = value;                                                                                       \
        Refresh();                                                                                           \
    }
