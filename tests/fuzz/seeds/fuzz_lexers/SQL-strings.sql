select 'single line helo wrold';
select 'over
two lnies' as multi;
select E'escaped \' quote wrold', N'national texte', e'lower';
select "quoted
name over lines" from t;
/* a block coment
   over lines /* not nested
*/ select 2;
