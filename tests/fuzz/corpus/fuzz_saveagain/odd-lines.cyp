Zindle Version 3
Name
RefsAKA
9:3
 aaa bac a€s
 aB! ÅÅr

-7
x12
