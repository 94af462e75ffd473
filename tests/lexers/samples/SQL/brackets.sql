select [Order Details].price, arr[2], [], [ open bracket with no end -- a coment
select [[[ x from t; -- the wrold after many openers
/* [ in a coment */ select '[text]' as [Name];
