# Every picture drawn from art/<name>.svg with its labels in art/<name>.labels, in the order the
# contact sheet shows them. ":1" marks the 320x200 four-colour title picture; the others are
# 640x200 two-colour.
set(DWELLKIT_ART_PICTURES
    house:1
    elart elart00
    furnace uff hfaf stat
    acart acart2 acart7 acart04
    meter ampro
    fauct wlfauct fstool gwh ewh disptool snake basintl
    toilet trap mainvalv
    testers plungers wrenches)
